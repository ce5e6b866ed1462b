// Measures one windowed program under an Xvfb of its own:
//   startup_probe <window title> <runs> <program> [arguments...]
// - start-up: wall time from just before fork+exec to the first presented frame being on
//   the screen. The window's background is never painted (and Xvfb's root is black), so
//   its pixels stay black until the first swap copies a frame in; the probe polls the
//   window's centre and a corner pixel every 0.5 ms and stops at the first non-black one.
//   Both programs measured here draw no black there. Median and each run are printed.
// - resident memory: VmRSS from /proc/PID/status, 0.5 s after the first frame of the last run.
// - idle CPU: utime + stime from /proc/PID/stat over the 5 s after that, in clock ticks.
// The program is then sent the window manager's close request (killed if it ignores it).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/x11.h"
#include "tests/support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

pid_t launch(const std::string& display, const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  const std::string display_variable = "DISPLAY=" + display;
  const pid_t pid = fork();
  if (pid == 0) {
    putenv(const_cast<char*>(display_variable.c_str()));
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
      dup2(null_fd, STDOUT_FILENO);
      dup2(null_fd, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

bool ended(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(pid_t pid, const test_support::XClient& x, std::optional<test_support::XWindow> window) {
  if (window) x.send_close_request(*window);
  const auto end = Clock::now() + 5s;
  while (Clock::now() < end) {
    if (ended(pid)) return;
    std::this_thread::sleep_for(5ms);
  }
  std::fprintf(stderr, "the program ignored the close request; killing it\n");
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

long resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

long cpu_ticks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The command name may hold blanks; the fields after it start past the last ')'.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  // Field 3 (state) is the first here; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::atol(field.c_str());
    if (number == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <window title> <runs> <program> [arguments...]\n", argv[0]);
    return 2;
  }
  const std::string title = argv[1];
  const int runs = std::max(1, std::atoi(argv[2]));
  const std::vector<std::string> command(argv + 3, argv + argc);

  auto started = test_support::Xvfb::start();
  if (auto* error = std::get_if<std::string>(&started)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 1;
  }
  const test_support::Xvfb& server = std::get<test_support::Xvfb>(started);
  auto opened = test_support::XClient::open(server.display());
  if (auto* error = std::get_if<std::string>(&opened)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 1;
  }
  const test_support::XClient& x = std::get<test_support::XClient>(opened);

  std::vector<double> startup_ms;
  long rss_kb = -1;
  long idle_ticks = -1;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    const pid_t pid = launch(server.display(), command);
    std::optional<test_support::XWindow> window;
    std::optional<double> elapsed;
    while (Clock::now() - start < 30s && !ended(pid)) {
      if (!window) window = x.find_window(title);
      if (window) {
        for (auto [px, py] : {std::pair{170, 50}, std::pair{2, 2}}) {
          const std::optional<test_support::Rgb> pixel = x.read_pixel(*window, px, py);
          if (pixel && *pixel != test_support::Rgb{0, 0, 0}) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
          }
        }
        if (elapsed) break;
      }
      std::this_thread::sleep_for(500us);
    }
    if (!elapsed) {
      std::fprintf(stderr, "%s: no frame within 30 s (or the program ended)\n", command[0].c_str());
      stop(pid, x, window);
      return 1;
    }
    startup_ms.push_back(*elapsed);
    if (run == runs - 1) {
      std::this_thread::sleep_for(500ms);
      rss_kb = resident_kb(pid);
      const long before = cpu_ticks(pid);
      std::this_thread::sleep_for(5s);
      idle_ticks = cpu_ticks(pid) - before;
    }
    stop(pid, x, window);
  }

  std::vector<double> sorted = startup_ms;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%s\n", command[0].c_str());
  std::printf("  first frame on screen: median %.1f ms over %d runs (", sorted[sorted.size() / 2],
              runs);
  for (std::size_t i = 0; i < startup_ms.size(); ++i) {
    std::printf("%s%.1f", i == 0 ? "" : ", ", startup_ms[i]);
  }
  std::printf(")\n");
  std::printf("  VmRSS after start: %ld kB\n", rss_kb);
  std::printf("  CPU over 5 s idle: %ld ticks (%ld ticks per second)\n", idle_ticks,
              sysconf(_SC_CLK_TCK));
  return 0;
}
