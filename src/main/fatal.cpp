#include "src/main/fatal.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string>

namespace {

// The whole report in as few writes as the system allows; a failing standard error
// leaves nothing else to tell.
void write_to_standard_error(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(2, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string current_thread_name() {
  char name[64] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0 || name[0] == '\0') {
    return "<unnamed>";
  }
  return name;
}

}  // namespace

void write_fatal_report(std::string_view message, std::source_location where) {
  std::string report = "thread '" + current_thread_name() + "' stopped at ";
  report += where.file_name();
  report += ':' + std::to_string(where.line()) + ':' + std::to_string(where.column()) + ": ";
  report += message;
  report +=
      "\nnote: for a stack trace, run the program under gdb, type `catch throw` and `run`,"
      " then `bt` where it stops\n";
  write_to_standard_error(report);
}

void fatal(std::string_view message, std::source_location where) {
  write_fatal_report(message, where);
  throw FatalError{};
}

void fatal_result(std::string_view error_description, std::source_location where) {
  std::string message = "a result expected to be a success was an error: ";
  message += error_description;
  fatal(message, where);
}

void fatal_unexpected(std::source_location where) {
  std::string message;
  try {
    throw;
  } catch (const std::exception& error) {
    message = std::string("unexpected failure: ") + error.what();
  } catch (...) {
    message = "unexpected failure of an unknown kind";
  }
  fatal(message, where);
}
