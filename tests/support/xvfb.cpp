/*
 * Starts a private Xvfb as a child process and learns its display from the number that Xvfb writes
 * to a pipe handed to it as descriptor 3. The pipe is made close-on-exec, so only the copy placed
 * on descriptor 3 reaches the server. The parent closes its write end, so a server that ends early
 * shows as end of file. Stopping sends SIGTERM and then, after 5 s, SIGKILL, and reaps the child
 * after each signal. A moved-from or stopped object holds pid -1, so stopping it again does
 * nothing.
 */
#include "tests/support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace test_support {
namespace {

constexpr int display_fd_in_child = 3;

// Reaps `pid` if it has ended within `timeout`.
bool reaped_within(pid_t pid, std::chrono::milliseconds timeout) {
  // Polls waitpid with WNOHANG every 5 ms. ECHILD means the process was already reaped or is not a
  // child, and it counts as reaped.
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno == ECHILD)) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

std::variant<Xvfb, std::string> Xvfb::start() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);
  const std::string fd_text = std::to_string(display_fd_in_child);
  // Everything the child needs is made before fork: after it only async-signal-safe calls.
  const char* argv[] = {"Xvfb",        "-displayfd", fd_text.c_str(), "-screen",  "0",
                        "1024x768x24", "-nolisten",  "tcp",           "-noreset", nullptr};
  // Recorded before fork so that the child can tell whether its parent has already gone.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    const int error = errno;
    close(fds[0]);
    close(fds[1]);
    return std::string("fork: ") + std::strerror(error);
  }
  if (pid == 0) {
    // The server goes with the test process, even when the test crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent ended before prctl took effect, no death signal would ever come, so the child
    // quits at once.
    if (getppid() != parent) _exit(127);
    // When the write end already is descriptor 3, dup2 would do nothing and leave close-on-exec
    // set, so the flag is cleared instead.
    if (fds[1] == display_fd_in_child) {
      fcntl(display_fd_in_child, F_SETFD, 0);
    } else {
      dup2(fds[1], display_fd_in_child);  // the copy is inherited across exec
    }
    // If /dev/null cannot be opened, the standard streams stay as inherited.
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
      dup2(null_fd, STDIN_FILENO);
      dup2(null_fd, STDOUT_FILENO);
      dup2(null_fd, STDERR_FILENO);
    }
    execvp("Xvfb", const_cast<char* const*>(argv));
    _exit(127);
  }
  // The parent's copy of the write end must be closed, or a read would never return 0 when the
  // server ends.
  close(fds[1]);

  // Xvfb writes the display number and a line feed once it accepts clients.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool complete = false;
  // Reads until the first line feed, and each poll waits only for the time left before the 20 s
  // deadline. "5\n" gives the display ":5". Interruptions are retried; a timeout, an error or end
  // of file ends the loop with `complete` false.
  while (!complete) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wait_for{fds[0], POLLIN, 0};
    const int ready = poll(&wait_for, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char chunk[32];
    const ssize_t count = read(fds[0], chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // the server ended before telling
    for (ssize_t i = 0; i < count && !complete; ++i) {
      if (chunk[i] == '\n') {
        complete = true;
      } else {
        number += chunk[i];
      }
    }
  }
  close(fds[0]);
  // Built before the check, so that on failure the object's destructor stops the child as the
  // error is returned.
  Xvfb server(pid, ":" + number);
  if (!complete || number.empty()) {
    return std::string("Xvfb did not report a display (is it installed?)");
  }
  return server;
}

Xvfb::Xvfb(Xvfb&& other) noexcept : pid_(other.pid_), display_(std::move(other.display_)) {
  other.pid_ = -1;
}

Xvfb& Xvfb::operator=(Xvfb&& other) noexcept {
  if (this != &other) {
    stop();
    pid_ = other.pid_;
    display_ = std::move(other.display_);
    other.pid_ = -1;
  }
  return *this;
}

Xvfb::~Xvfb() {
  stop();
}

void Xvfb::stop() {
  // A pid of 0 or below means the object was moved from or already stopped.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (!reaped_within(pid_, std::chrono::seconds(5))) {
    kill(pid_, SIGKILL);
    reaped_within(pid_, std::chrono::seconds(5));
  }
  pid_ = -1;
}

}  // namespace test_support
