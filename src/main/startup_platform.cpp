/*
 * Linux start-up: fills closed standard descriptors with /dev/null, names the main thread, ignores
 * SIGPIPE, and reads argv as strict UTF-8, falling back to /proc/self/exe when argv is empty.
 * prepare_process runs these in order and disables standard output's writer only at the end. A bad
 * argument goes to fatal_result with its bytes escaped and the caller's source location.
 */
#include "src/main/startup_platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "src/main/fatal.h"
#include "src/main/line_writer.h"
#include "src/main/utf8.h"

bool open_missing_standard_descriptors() {
  bool standard_output_open = true;
  for (int fd = 0; fd <= 2; ++fd) {
    // A successful F_GETFD means the descriptor is open; a failure other than EBADF is not read as
    // closed, so only a descriptor known to be closed is filled.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) standard_output_open = false;
    // The lower descriptors are open by now, so open() hands out this one.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened < 0) {
      const int error = errno;
      fatal_result(std::string("cannot open /dev/null for a closed standard descriptor: ") +
                   std::strerror(error) + " (os error " + std::to_string(error) + ")");
    }
    // If open() handed out another number, the null device is copied onto fd and the spare
    // descriptor closed.
    if (opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  return standard_output_open;
}

void name_main_thread() {
  pthread_setname_np(pthread_self(), "main");
}

void ignore_broken_pipes() {
  signal(SIGPIPE, SIG_IGN);
}

void prepare_process() {
  const bool has_standard_output = open_missing_standard_descriptors();
  name_main_thread();
  ignore_broken_pipes();
  if (!has_standard_output) standard_output().write = nullptr;
}

namespace {

// The program's own file, for a process started with no argument list at all.
std::string program_file() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // A path that fills the whole buffer may have been cut short, so it is refused like a failure;
  // readlink adds no terminating zero, hence the explicit length.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

}  // namespace

std::vector<std::string> command_line_arguments(int argc, const char* const* argv,
                                                std::source_location where) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
    std::string_view argument = argv[i];
    if (!is_valid_utf8(argument)) {
      fatal_result("command-line argument " + std::to_string(i) + " is not valid UTF-8: \"" +
                       escaped_bytes(argument) + "\"",
                   where);
    }
    arguments.emplace_back(argument);
  }
  if (arguments.empty()) {
    std::string program = program_file();
    arguments.push_back(is_valid_utf8(program) ? std::move(program) : std::string());
  }
  return arguments;
}
