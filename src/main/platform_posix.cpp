// The platform functions on Linux (POSIX and glibc).
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "base/utf8.h"
#include "src/main/platform.h"
#include "src/main/system_error.h"

StandardStreams prepare_standard_streams() {
  StandardStreams streams;
  // The descriptors are checked in rising order. This keeps the lower ones open when a higher one
  // is filled, which the comment below relies on.
  for (int fd = 0; fd <= 2; ++fd) {
    // Only a failure with EBADF counts as closed. An open descriptor, or any other error, is left
    // as it is.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) streams.output_open = false;
    // The lower descriptors are open by now, so open() hands out this one.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // The function returns at once here, so any higher descriptor that is also closed stays
    // unfilled.
    if (opened < 0) {
      streams.failure =
          "cannot open /dev/null for a closed standard descriptor: " + system_error_text(errno);
      return streams;
    }
    // If open() gave another number, the descriptor is moved onto `fd` and the spare one is
    // closed.
    if (opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  return streams;
}

void ignore_broken_pipes() {
  // With SIGPIPE ignored, a write to a pipe with no reader fails with EPIPE, which
  // write_descriptor reports.
  signal(SIGPIPE, SIG_IGN);
}

void name_main_thread() {
  pthread_setname_np(pthread_self(), "main");
}

std::string current_thread_name() {
  char name[64] = {};
  // A failed read of the name gives the empty text rather than a partial buffer.
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return {};
  return name;
}

std::variant<std::vector<std::string>, std::string> command_line(int argc,
                                                                 const char* const* argv) {
  std::vector<std::string> arguments;
  // The loop stops at `argc` or at the first null entry, whichever comes first. Index 0 in the
  // error text is the program itself.
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
    std::string_view argument = argv[i];
    if (!base::is_valid_utf8(argument)) {
      return "command-line argument " + std::to_string(i) + " is not valid UTF-8: \"" +
             base::escaped_bytes(argument) + "\"";
    }
    arguments.emplace_back(argument);
  }
  return arguments;
}

std::string program_file() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink adds no terminator, and a result that fills the whole buffer may be cut short, so it
  // is treated as unknown.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

WriteOutcome write_descriptor(int fd, const char* data, std::size_t size) {
  // There is one write call and no retry: partial counts and EINTR go back to the caller as they
  // are.
  const ssize_t written = ::write(fd, data, size);
  if (written < 0) return WriteOutcome{0, errno};
  return WriteOutcome{static_cast<std::size_t>(written), 0};
}

std::string system_error_text(int code) {
  char text[256];
  // glibc's strerror_r: its own text, or the one it wrote into `text`.
  const char* message = strerror_r(code, text, sizeof text);
  return with_os_error_code(message, code);
}

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  explicit Descriptor(int open_fd) : fd(open_fd) {}
  // Copying is deleted, so each descriptor is closed exactly once.
  ~Descriptor() { close(fd); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

std::string file_kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a file of an unknown kind";
}

FileReadError system_failure(FileReadError::Kind kind) {
  // This reads errno, so it must be called right after the failing call, before anything else can
  // change errno.
  return FileReadError{kind, system_error_text(errno), 0};
}

}  // namespace

std::variant<std::vector<std::uint8_t>, FileReadError> read_regular_file(const std::string& path,
                                                                         std::uint64_t size_limit) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return system_failure(FileReadError::Kind::cannot_open);
  const Descriptor file{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0) return system_failure(FileReadError::Kind::cannot_read);
  // The kind is checked before any read. Because of O_NONBLOCK, even a FIFO has been opened
  // without waiting by this point.
  if (!S_ISREG(status.st_mode)) {
    return FileReadError{FileReadError::Kind::not_regular, file_kind(status.st_mode), 0};
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  // The limit is compared with the size before any memory is allocated.
  if (size > size_limit) return FileReadError{FileReadError::Kind::too_big, {}, size};
  // One buffer of the size seen now.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  // If the file shrinks after fstat, read returns 0 early. For example, a size of 100 followed by
  // a truncation to 60 gives 60 bytes after the resize.
  while (filled < bytes.size()) {
    const ssize_t count = read(fd, bytes.data() + filled, bytes.size() - filled);
    // An interrupted read took nothing and is simply tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return system_failure(FileReadError::Kind::cannot_read);
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  return bytes;
}

// Paths are bytes here: the UTF-8 texts pass through unchanged.
std::variant<std::vector<std::string>, FolderListError> list_folder(const std::string& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entry(folder, error);
  if (error) return FolderListError{false, system_error_text(error)};
  std::vector<std::string> names;
  // Each increment reports into `error`; the check after the loop tells a failed entry (true)
  // apart from a failed open (false).
  for (; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  if (error) return FolderListError{true, system_error_text(error)};
  return names;
}

std::variant<bool, PathError> is_folder(const std::string& path) {
  std::error_code error;
  // status follows links, and a path that does not exist sets `error`, so it gives a PathError,
  // not false.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return PathError{system_error_text(error)};
  return std::filesystem::is_directory(status);
}

std::variant<std::string, PathError> current_directory() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  if (error) return PathError{system_error_text(error)};
  return current.string();
}

void sleep_milliseconds(std::chrono::milliseconds duration) {
  // A zero or negative duration returns at once.
  std::this_thread::sleep_for(duration);
}

std::string_view stack_trace_hint() {
  return "for a stack trace, run the program under gdb, type `catch throw` and `run`, then `bt` "
         "where it stops";
}

std::vector<std::string> stack_trace() {
  void* frames[64];
  // Only the innermost 64 frames are kept; a deeper stack is cut off there.
  const int depth = backtrace(frames, 64);
  // One malloc'd block for all the lines; none when memory ran out.
  const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, depth),
                                                             &std::free);
  std::vector<std::string> lines;
  // If backtrace_symbols gave no block, the result is empty.
  for (int i = 0; symbols && i < depth; ++i) lines.emplace_back(symbols.get()[i]);
  return lines;
}
