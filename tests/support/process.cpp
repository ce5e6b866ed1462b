/*
 * Runs external tools for tests against a chosen X display and inspects processes. run_tool builds
 * the environment and argument arrays before fork and sets up the child's descriptors and signals.
 * It then reads any captured output and waits for the child against one shared deadline, killing
 * the child once that passes. ExitStatus decodes the raw wait status and keeps a timeout apart
 * from a normal end. cpu_ticks reads a process's used CPU time from /proc.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace test_support {

using namespace std::chrono_literals;

bool ExitStatus::exited() const {
  // After a timeout, raw holds the status of the SIGKILL sent by wait_child, so a timeout counts
  // as neither an exit nor a signal.
  return !timed_out && WIFEXITED(raw);
}
int ExitStatus::code() const {
  // -1 stands for no normal exit, so run_xdotool reports a killed or timed-out tool as -1, while a
  // failed exec shows up as 127.
  return exited() ? WEXITSTATUS(raw) : -1;
}
bool ExitStatus::signalled() const {
  return !timed_out && WIFSIGNALED(raw);
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& s) {
  if (s.timed_out) return out << "no end in time (killed)";
  if (s.exited()) return out << "exit status " << s.code();
  if (s.signalled()) return out << "killed by signal " << WTERMSIG(s.raw);
  return out << "wait status " << s.raw;
}

void become_orphan_proof() {
  // The child gets SIGKILL when its parent dies, and the signal mask and SIGPIPE disposition it
  // inherited through fork are reset before exec.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);  // as a shell would start it
}

void close_from(int first) {
  // Closes every descriptor from first up to the largest possible one; any error is ignored.
  syscall(SYS_close_range, first, ~0U, 0);
}

std::vector<std::string> environment_with_display(const std::optional<std::string>& display_name) {
  std::vector<std::string> env;
  // Every inherited DISPLAY entry is dropped, so the one added below is the only one.
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
  }
  if (display_name) env.push_back("DISPLAY=" + *display_name);
  return env;
}

// The pointers point into texts, which must outlive the result and must not change size; the
// trailing null ends the array as exec requires.
std::vector<char*> c_strings(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// Polls every 5 ms without blocking. On timeout it kills and then reaps the child, so no zombie
// remains; a timeout of zero checks once.
ExitStatus wait_child(pid_t pid, Clock::duration timeout) {
  ExitStatus status;
  const auto end = Clock::now() + timeout;
  for (;;) {
    const pid_t done = waitpid(pid, &status.raw, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return status;
    if (Clock::now() >= end) break;
    std::this_thread::sleep_for(5ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status.raw, 0);
  status.timed_out = true;
  return status;
}

ToolResult run_tool(const std::string& display_name, const std::vector<std::string>& argv,
                    bool capture, Clock::duration timeout) {
  auto env = environment_with_display(display_name);
  // The arrays are built before fork, so the child only has to set up descriptors and call exec.
  auto envp = c_strings(env);
  auto strings = argv;
  auto args = c_strings(strings);
  int out[2] = {-1, -1};
  if (capture && pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid == 0) {
    become_orphan_proof();
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, 0);
    dup2(capture ? out[1] : quiet, 1);
    dup2(quiet, 2);
    // This runs after the dup2 calls: descriptors 0 to 2 stay open, while the /dev/null descriptor
    // and everything else inherited is closed.
    close_from(3);
    execvpe(args[0], args.data(), envp.data());
    // Reached only when exec fails; 127 becomes the exit code.
    _exit(127);
  }
  const auto end = Clock::now() + timeout;
  ToolResult result;
  // The parent's copy of the write end is closed so that read sees end of file once the child's
  // output closes.
  if (capture) {
    // import waits for a pointer selection when its window has gone: never wait forever.
    close(out[1]);
    char chunk[65536];
    for (;;) {
      // The time left is recomputed each round, so reading and waiting share the deadline set
      // above.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) break;
      pollfd readable{out[0], POLLIN, 0};
      const int ready = poll(&readable, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      // Zero means the deadline passed with nothing to read; the output read so far is kept.
      if (ready <= 0) break;
      const ssize_t n = read(out[0], chunk, sizeof chunk);
      if (n > 0) {
        result.out.append(chunk, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    close(out[0]);
  }
  // The wait gets whatever time remains, never a negative amount.
  result.status = wait_child(pid, std::max<Clock::duration>(end - Clock::now(), 0s));
  return result;
}

int run_xdotool(const std::string& display, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_tool(display, argv).status.code();
}

long cpu_ticks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The command name may hold blanks; the fields after it start past the last ')'.
  const std::size_t close = text.rfind(')');
  // Returns -1 when the file could not be read or holds no ')'.
  if (close == std::string::npos) return -1;
  // Skips the ')' and the blank after it.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  // Field 3 (state) is the first here; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::atol(field.c_str());
    if (number == 15) stime = std::atol(field.c_str());
  }
  // The sum is in clock ticks, the unit /proc uses for these fields.
  return utime + stime;
}

}  // namespace test_support
