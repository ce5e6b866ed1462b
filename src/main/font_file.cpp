#include "src/main/font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string system_error(std::string_view what, const std::string& path, int error) {
  return std::string(what) + " " + path + ": " + std::strerror(error) + " (os error " +
         std::to_string(error) + ")";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  explicit Descriptor(int open_fd) : fd(open_fd) {}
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

}  // namespace

std::string join_path(std::string_view folder, std::string_view relative) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += relative;
  return path;
}

std::variant<std::vector<std::uint8_t>, std::string> read_whole_file(const std::string& path) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return system_error("cannot open", path, errno);
  const Descriptor file{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0) return system_error("cannot read", path, errno);
  if (!S_ISREG(status.st_mode)) {
    return "cannot read " + path + ": not a regular file but " + file_kind(status.st_mode);
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > font_file_size_limit) {
    return "cannot read " + path + ": it holds " + std::to_string(size) +
           " bytes, more than the limit of " + std::to_string(font_file_size_limit) + " bytes";
  }
  // One buffer of the size seen now. A file that shrinks meanwhile gives what it still
  // holds; bytes added meanwhile are not read.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return system_error("cannot read", path, errno);
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  return bytes;
}
