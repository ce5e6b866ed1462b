// Measures windowed programs against floor programs under one Xvfb of its own:
//   startup_probe <runs> <title> <program> [<floor title> <floor program>]...
//                 [-- <title> <program> [<floor title> <floor program>]...]...
// Each group (groups apart by "--") is one program and its floors; every program of every
// group takes part in each round. A program whose name ends in ".exe" runs under `wine`, on
// the prefix WINEPREFIX names; its process is the one wine starts as (wine execs into it),
// so its VmRSS and CPU are the Windows program's own.
// Every program runs once unmeasured (so Mesa's shader cache on disk holds its compiled
// shaders, as it does for any program started before), then <runs> rounds run each program
// once, the order turning by one from round to round, so a change in the machine's load
// falls on all of them alike. Per program:
// - first frame: wall time from just before fork+exec to the first presented frame being
//   on the screen. The window's background is never painted (and Xvfb's root is black), so
//   its pixels stay black until the first swap copies a frame in; the probe polls the
//   window's centre and a corner pixel every 0.5 ms and stops at the first non-black one.
//   The programs measured here draw no black there.
// - CPU to first frame: utime + stime of the whole process (all its threads) at that moment;
//   steadier than wall time on a busy machine.
// - resident memory: VmRSS from /proc/PID/status, 0.5 s after the first frame.
// - idle CPU: utime + stime over the 5 s after that, in the last round only, in clock ticks.
// Medians (and the fastest run) over the rounds, then each program against each floor, also
// as the median of the ratios of the runs of each round. Each program is then sent the
// window manager's close request (killed if it ignores it).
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
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/x11.h"
#include "tests/support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using test_support::cpu_ticks;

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
    execvp(argv[0], argv.data());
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

struct Program {
  std::string title;
  std::string path;
  std::vector<double> first_frame_ms;
  std::vector<double> cpu_ms;
  std::vector<long> rss_kb;
  long idle_ticks = -1;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The run least disturbed by the rest of the machine.
double fastest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

std::string base_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One start of the program; false when no frame came.
bool measure_once(Program& program, const test_support::Xvfb& server,
                  const test_support::XClient& x, bool record, bool idle) {
  const auto start = Clock::now();
  std::vector<std::string> command = {program.path};
  if (program.path.size() > 4 && program.path.rfind(".exe") == program.path.size() - 4) {
    command.insert(command.begin(), "wine");
  }
  const pid_t pid = launch(server.display(), command);
  std::optional<test_support::XWindow> window;
  std::optional<double> elapsed;
  long cpu_at_frame = 0;
  while (Clock::now() - start < 30s && !ended(pid)) {
    if (!window) window = x.find_window(program.title);
    if (window) {
      for (auto [px, py] : {std::pair{170, 50}, std::pair{2, 2}}) {
        const std::optional<test_support::Rgb> pixel = x.read_pixel(*window, px, py);
        if (pixel && *pixel != test_support::Rgb{0, 0, 0}) {
          elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
          cpu_at_frame = cpu_ticks(pid);
          break;
        }
      }
      if (elapsed) break;
    }
    std::this_thread::sleep_for(500us);
  }
  if (!elapsed) {
    std::fprintf(stderr, "%s: no frame within 30 s (or the program ended)\n", program.path.c_str());
    stop(pid, x, window);
    return false;
  }
  std::this_thread::sleep_for(500ms);
  const long rss = resident_kb(pid);
  if (record) {
    program.first_frame_ms.push_back(*elapsed);
    program.cpu_ms.push_back(static_cast<double>(cpu_at_frame) * 1000.0 /
                             static_cast<double>(sysconf(_SC_CLK_TCK)));
    program.rss_kb.push_back(rss);
  }
  if (idle) {
    const long before = cpu_ticks(pid);
    std::this_thread::sleep_for(5s);
    program.idle_ticks = cpu_ticks(pid) - before;
  }
  stop(pid, x, window);
  return true;
}

// Each of the group's floors (programs[begin + 1] to programs[end - 1]) against its program.
void compare(const std::vector<Program>& programs, std::size_t begin, std::size_t end) {
  const Program& subject = programs[begin];
  std::vector<double> subject_rss(subject.rss_kb.begin(), subject.rss_kb.end());
  for (std::size_t f = begin + 1; f < end; ++f) {
    const Program& floor = programs[f];
    std::vector<double> floor_rss(floor.rss_kb.begin(), floor.rss_kb.end());
    // Runs of one round lie close in time: their ratio is the least swayed by the machine.
    std::vector<double> paired_frame;
    std::vector<double> paired_cpu;
    for (std::size_t i = 0; i < subject.first_frame_ms.size(); ++i) {
      paired_frame.push_back(subject.first_frame_ms[i] / floor.first_frame_ms[i]);
      if (floor.cpu_ms[i] > 0) paired_cpu.push_back(subject.cpu_ms[i] / floor.cpu_ms[i]);
    }
    std::printf("%s against %s:\n", base_name(subject.path).c_str(), base_name(floor.path).c_str());
    std::printf(
        "  first frame %.2f x the median (%.2f x the fastest; %.2f x as the median of each "
        "round's ratio)\n",
        median(subject.first_frame_ms) / median(floor.first_frame_ms),
        fastest(subject.first_frame_ms) / fastest(floor.first_frame_ms), median(paired_frame));
    std::printf("  CPU to frame %.2f x the median (%.2f x as the median of each round's ratio)\n",
                median(subject.cpu_ms) / median(floor.cpu_ms), median(paired_cpu));
    std::printf("  VmRSS %+.1f MiB\n", (median(subject_rss) - median(floor_rss)) / 1024.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 0;
  std::vector<Program> programs;
  std::vector<std::size_t> group_starts;  // the index of each group's program
  bool bad = argc < 4;
  for (int i = 2; !bad && i < argc;) {
    group_starts.push_back(programs.size());
    for (; i < argc && std::string(argv[i]) != "--"; i += 2) {
      if (i + 1 >= argc || std::string(argv[i + 1]) == "--") {
        bad = true;
        break;
      }
      Program program;
      program.title = argv[i];
      program.path = argv[i + 1];
      programs.push_back(std::move(program));
    }
    if (programs.size() == group_starts.back()) bad = true;  // an empty group
    ++i;                                                     // past the "--"
  }
  if (bad) {
    std::fprintf(stderr,
                 "usage: %s <runs> <title> <program> [<floor title> <floor program>]... "
                 "[-- <title> <program> [<floor title> <floor program>]...]...\n",
                 argv[0]);
    return 2;
  }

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

  const std::size_t count = programs.size();
  for (Program& program : programs) {
    if (!measure_once(program, server, x, false, false)) return 1;
  }
  for (int round = 0; round < runs; ++round) {
    for (std::size_t k = 0; k < count; ++k) {
      Program& program = programs[(static_cast<std::size_t>(round) + k) % count];
      if (!measure_once(program, server, x, true, round == runs - 1)) return 1;
    }
  }

  std::printf("%d interleaved runs each under one Xvfb; medians (fastest run)\n", runs);
  std::printf("%-22s %22s %22s %10s %14s\n", "", "first frame ms", "CPU to frame ms", "VmRSS kB",
              "idle ticks/5s");
  for (const Program& program : programs) {
    std::vector<double> rss(program.rss_kb.begin(), program.rss_kb.end());
    std::printf("%-22s %13.1f (%6.1f) %15.0f (%4.0f) %10.0f %14ld\n",
                base_name(program.path).c_str(), median(program.first_frame_ms),
                fastest(program.first_frame_ms), median(program.cpu_ms), fastest(program.cpu_ms),
                median(rss), program.idle_ticks);
  }
  for (std::size_t g = 0; g < group_starts.size(); ++g) {
    const std::size_t end = g + 1 < group_starts.size() ? group_starts[g + 1] : count;
    compare(programs, group_starts[g], end);
  }
  std::printf("first frame of each run, ms (CPU ms):\n");
  for (const Program& program : programs) {
    std::printf("  %s:", base_name(program.path).c_str());
    for (std::size_t i = 0; i < program.first_frame_ms.size(); ++i) {
      std::printf("%s %.0f (%.0f)", i == 0 ? "" : ",", program.first_frame_ms[i],
                  program.cpu_ms[i]);
    }
    std::printf("\n");
  }
  std::printf("CPU ticks are 1/%ld s\n", sysconf(_SC_CLK_TCK));
  return 0;
}
