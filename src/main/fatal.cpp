/*
 * Writes fatal reports to standard error and carries them out as FatalError. fatal builds the
 * report and throws; fatal_result and fatal_unexpected only shape the message before calling it. A
 * failure met where nothing may throw is stored by note_fatal in one fixed, mutex-guarded slot.
 * raise_noted_fatal later turns that slot into the same report and throw, and clears it.
 */
#include "src/main/fatal.h"

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>
#include <string>

#include "src/main/platform.h"
#include "src/main/write_all.h"

namespace {

// The whole report in as few writes as the system allows; a failing standard error
// leaves nothing else to tell.
void write_to_standard_error(std::string_view text) {
  (void)write_all(descriptor_write(2), text);
}

// An empty name reads as "<unnamed>".
std::string thread_name() {
  std::string name = current_thread_name();
  return name.empty() ? "<unnamed>" : name;
}

// Fixed room: noting happens where an allocation could fail and nothing may throw.
struct NotedFatal {
  std::mutex lock;
  bool noted = false;
  std::array<char, 512> message{};
  std::size_t size = 0;
};

NotedFatal& noted_fatal() {
  static NotedFatal noted;
  return noted;
}

}  // namespace

void write_fatal_report(std::string_view message, std::source_location where) {
  std::string report = "thread '" + thread_name() + "' stopped at ";
  report += where.file_name();
  report += ':' + std::to_string(where.line()) + ':' + std::to_string(where.column()) + ": ";
  report += message;
  report += "\nnote: ";
  report += stack_trace_hint();
  report += '\n';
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
    // Rethrows the exception being handled to learn its type, so this must run inside a catch
    // block.
    throw;
  } catch (const std::exception& error) {
    message = std::string("unexpected failure: ") + error.what();
  } catch (...) {
    message = "unexpected failure of an unknown kind";
  }
  fatal(message, where);
}

void note_fatal(std::string_view message) noexcept {
  NotedFatal& noted = noted_fatal();
  const std::lock_guard guard(noted.lock);
  if (noted.noted) return;  // the first one tells
  // Longer messages are cut to 512 bytes. Any later note is dropped until raise_noted_fatal clears
  // the flag.
  noted.size = std::min(message.size(), noted.message.size());
  std::copy_n(message.data(), noted.size, noted.message.data());
  noted.noted = true;
}

void raise_noted_fatal(std::source_location where) {
  NotedFatal& noted = noted_fatal();
  std::string message;
  {
    const std::lock_guard guard(noted.lock);
    if (!noted.noted) return;
    message.assign(noted.message.data(), noted.size);
    // The flag is cleared under the lock, so a note is raised only once. The message is copied out
    // first, so fatal runs without holding the lock.
    noted.noted = false;
  }
  fatal(message, where);
}
