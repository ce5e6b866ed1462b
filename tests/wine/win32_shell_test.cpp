// The Win32 shell under Wine, on an Xvfb and a Wine prefix of the test's own. The probe
// (tests/wine/shell_probe.cpp) reports its window and every event it is handed, one
// line each; this side drives it with xdotool and the window manager's close request and
// reads what the screen shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/x11.h"
#include "tests/support/xvfb.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_support::Rgb;
using Lines = std::vector<std::string>;

const char* const title = "win32_shell_probe";
constexpr Rgb frame_colour{51, 102, 153};  // what the probe clears to

bool near(std::optional<Rgb> c, Rgb want) {
  return c && std::abs(c->r - want.r) <= 1 && std::abs(c->g - want.g) <= 1 &&
         std::abs(c->b - want.b) <= 1;
}

bool contains(const Lines& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// The probe under `wine`, its standard output taken line by line; killed if still running
// when dropped.
class Probe {
 public:
  Probe(const std::string& display, const std::string& prefix, const char* argument = nullptr) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      dup2(fds[1], STDOUT_FILENO);
      setenv("DISPLAY", display.c_str(), 1);
      setenv("WINEPREFIX", prefix.c_str(), 1);
      setenv("WINEDEBUG", "-all", 1);
      execlp("wine", "wine", QUORVEL_WIN32_SHELL_PROBE, argument, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  ~Probe() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  pid_t pid() const { return pid_; }

  // The lines up to the first that `done` accepts, that one included; the test fails
  // when none comes in time.
  Lines until(const std::function<bool(const std::string&)>& done, const std::string& what,
              Clock::duration timeout = 10s) {
    Lines seen;
    const auto end = Clock::now() + timeout;
    for (;;) {
      while (!lines_.empty()) {
        seen.push_back(lines_.front());
        lines_.erase(lines_.begin());
        if (done(seen.back())) return seen;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) break;
    }
    ADD_FAILURE() << "no " << what << " from the probe; it said " << ::testing::PrintToString(seen);
    return seen;
  }
  Lines until(const std::string& wanted, Clock::duration timeout = 10s) {
    return until([&](const std::string& line) { return line == wanted; }, "\"" + wanted + "\"",
                 timeout);
  }
  // Everything said within `quiet` of the previous line.
  Lines settle(Clock::duration quiet = 500ms) {
    Lines seen;
    while (read_some(static_cast<int>(
               std::chrono::duration_cast<std::chrono::milliseconds>(quiet).count())) ||
           !lines_.empty()) {
      seen.insert(seen.end(), lines_.begin(), lines_.end());
      lines_.clear();
    }
    return seen;
  }

  // The exit status, or none when it did not end in time.
  std::optional<int> wait_exit(Clock::duration timeout = 15s) {
    const auto end = Clock::now() + timeout;
    while (!status_ && Clock::now() < end) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      } else {
        std::this_thread::sleep_for(10ms);
      }
    }
    return status_;
  }

  // Processor time used so far, in clock ticks.
  long cpu_ticks() const { return test_support::cpu_ticks(pid_); }

 private:
  // Waits up to `timeout_ms` for output; false when none came or the pipe has closed.
  bool read_some(int timeout_ms) {
    pollfd ready{out_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(out_, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      lines_.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 1);
    }
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
  Lines lines_;
  std::optional<int> status_;
};

class Win32ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::optional<std::string> error = test_support::start_xvfb_with_client(server, x)) {
      setup_error = *error;
      return;
    }
    char pattern[] = "/tmp/quorvel-wine.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      setup_error = "mkdtemp failed";
      return;
    }
    prefix = pattern;
    // é on a key of its own, set before Wine reads the keyboard: xdotool then types it
    // without remapping a spare keycode for the moment, which Wine may read back only after
    // the mapping is undone and then drops the character.
    if (!x->put_on_key("grave", {"eacute", "EuroSign"})) {
      setup_error = "cannot put eacute on a key";
      return;
    }
    if (wine_tool({"wineboot", "--init"}) != 0) setup_error = "wineboot --init failed";
  }
  static void TearDownTestSuite() {
    if (!prefix.empty()) {
      wine_tool({"wineserver", "-k"});  // this prefix's server and what it runs, nothing else
      std::filesystem::remove_all(prefix);
    }
    x.reset();
    server.reset();
  }
  void SetUp() override { ASSERT_TRUE(setup_error.empty() && server && x) << setup_error; }

  static int wine_tool(const std::vector<std::string>& command) {
    std::vector<std::string> argv{"env", "WINEPREFIX=" + prefix, "WINEDEBUG=-all"};
    argv.insert(argv.end(), command.begin(), command.end());
    return test_support::run_tool(server->display(), argv, false, 120s).status.code();
  }

  // A running probe with its window shown and its first frame presented.
  std::unique_ptr<Probe> start_probe(Lines* facts = nullptr) {
    auto probe = std::make_unique<Probe>(server->display(), prefix);
    Lines said = probe->until("ready", 30s);
    if (facts != nullptr) *facts = said;
    const std::optional<test_support::XWindow> found = x->wait_for_window(title, 5000ms);
    EXPECT_TRUE(found);
    window = found.value_or(0);
    id = std::to_string(window);
    return probe;
  }

  void xdotool(const std::vector<std::string>& arguments) {
    ASSERT_EQ(test_support::run_xdotool(server->display(), arguments), 0)
        << ::testing::PrintToString(arguments);
  }

  std::optional<Rgb> shown(int x_at, int y_at, Rgb want) {
    std::optional<Rgb> pixel;
    const auto end = Clock::now() + 3s;
    while (!near(pixel = x->read_pixel(window, x_at, y_at), want) && Clock::now() < end) {
      std::this_thread::sleep_for(10ms);
    }
    return pixel;
  }

  static inline std::optional<test_support::Xvfb> server;
  static inline std::optional<test_support::XClient> x;
  static inline std::string prefix;
  static inline std::string setup_error;
  test_support::XWindow window = 0;
  std::string id;
};

TEST_F(Win32ShellTest, WindowHasTheClientSizeFourSamplesSwapIntervalAndItsFrame) {
  Lines facts;
  auto probe = start_probe(&facts);
  EXPECT_TRUE(contains(facts, "client 340x100")) << ::testing::PrintToString(facts);
  EXPECT_TRUE(contains(facts, "samples 1 4"));
  EXPECT_TRUE(contains(facts, "swap interval 1"));
  EXPECT_TRUE(contains(facts, "presented"));
  // The driver's debug output reaches the program's sink, with a trace of our frames.
  EXPECT_TRUE(contains(facts,
                       "debug Debug message with high or medium severity: `GL_INVALID_ENUM in "
                       "glEnable(0x1234)`."));
  EXPECT_TRUE(std::any_of(facts.begin(), facts.end(), [](const std::string& line) {
    return line.rfind("debug win32_shell_probe.exe+0x", 0) == 0;
  }));

  // Under Wine with no window manager the X window is exactly the client area.
  EXPECT_TRUE(x->read_pixel(window, 339, 99));
  EXPECT_FALSE(x->read_pixel(window, 340, 0));
  EXPECT_FALSE(x->read_pixel(window, 0, 100));
  EXPECT_TRUE(near(shown(45, 50, frame_colour), frame_colour)) << *x->read_pixel(window, 45, 50);

  const Lines events = probe->settle();
  EXPECT_TRUE(contains(events, "focus gained")) << ::testing::PrintToString(events);
  // Idle, the probe blocks in the shell's wait: no processor time.
  const long before = probe->cpu_ticks();
  std::this_thread::sleep_for(1s);
  EXPECT_LE(probe->cpu_ticks() - before, 2);
}

TEST_F(Win32ShellTest, ResizeMoveButtonsWheelAndKeysArriveAsTheirEvents) {
  auto probe = start_probe();
  probe->settle();
  xdotool({"mousemove", "--window", id, "100", "50"});
  Lines seen = probe->until("cursor 100,50");
  EXPECT_EQ(seen[seen.size() - 2], "entered");

  xdotool({"windowsize", id, "400", "150"});
  probe->until("resized 400x150");
  probe->until("presented");
  EXPECT_TRUE(near(shown(399, 149, frame_colour), frame_colour));
  xdotool({"windowmove", id, "200", "120"});
  probe->until("moved 200,120");

  // Buttons 8 and 9 are the X buttons; 4 and 5 the wheel.
  xdotool({"mousemove", "--window", id, "60", "40"});
  probe->until("cursor 60,40");
  for (const char* click : {"1", "3", "2", "8", "4", "5"}) xdotool({"click", click});
  seen = probe->until("wheel 0,-1");
  Lines pointer;
  std::copy_if(seen.begin(), seen.end(), std::back_inserter(pointer), [](const std::string& line) {
    return line.rfind("button", 0) == 0 || line.rfind("wheel", 0) == 0;
  });
  EXPECT_EQ(pointer,
            (Lines{"button down 0", "button up 0", "button down 1", "button up 1", "button down 2",
                   "button up 2", "button down 3", "button up 3", "wheel 0,1", "wheel 0,-1"}));

  // Keyboard focus follows the pointer without a window manager. The keypad's Enter is the
  // extended Return (Key::KeypadEnter is 4).
  xdotool({"key", "KP_Enter"});
  probe->until("key down 57372 4");

  // é comes from a key of its own (set up with the server), a character of two UTF-8
  // bytes from one WM_CHAR.
  probe->settle();  // the keypad Enter's character
  xdotool({"type", "a\xC3\xA9"});
  Lines characters;
  for (const std::string& line : probe->settle()) {
    if (line.rfind("char", 0) == 0) characters.push_back(line);
  }
  EXPECT_EQ(characters, (Lines{"char U+61", "char U+E9"}));

  // Pressed inside, released outside: the release is not reported, nor the motion out there.
  xdotool({"mousedown", "1"});
  probe->until("button down 0");
  xdotool({"mousemove", "--window", id, "700", "60"});
  xdotool({"mousemove", "--window", id, "100", "-30"});
  xdotool({"mouseup", "1"});
  seen = probe->settle(700ms);
  EXPECT_TRUE(contains(seen, "left")) << ::testing::PrintToString(seen);
  for (const std::string& line : seen) {
    EXPECT_NE(line.rfind("button", 0), 0u) << line;
    EXPECT_NE(line.rfind("cursor", 0), 0u) << line;
  }
  xdotool({"mousemove", "--window", id, "50", "20"});
  seen = probe->until("cursor 50,20");
  EXPECT_EQ(seen[seen.size() - 2], "entered");

  xdotool({"key", "F3"});
  probe->until("dropping");
  probe->until("dropped C:\\quorvel\\d\xC3\xA9j\xC3\xA0.txt");

  // Escape is virtual key 27, scan code 1 (Key::Escape is 0). Its release ends the probe,
  // which lets the window go as the program does at its end.
  xdotool({"key", "Escape"});
  seen = probe->until("key up 1 0");
  EXPECT_EQ(Lines(seen.end() - 3, seen.end()), (Lines{"key down 1 0", "char U+1B", "key up 1 0"}));
  EXPECT_EQ(probe->wait_exit(), 0);
  EXPECT_FALSE(x->find_window(title));
}

// Dragging the border runs the system's modal sizing loop on the window's thread (the
// probe starts it on F2; Right picks the edge, the pointer then moves it). The main thread
// must go on drawing each new size while the loop runs.
TEST_F(Win32ShellTest, WindowKeepsDrawingItsNewSizeDuringTheSizingLoop) {
  auto probe = start_probe();
  xdotool({"mousemove", "--window", id, "100", "50"});
  probe->until("cursor 100,50");
  xdotool({"key", "F2"});
  probe->until("sizing");
  xdotool({"key", "Right"});
  probe->settle(300ms);
  xdotool({"mousemove", "--window", id, "500", "50"});
  unsigned width = 0;
  probe->until(
      [&](const std::string& line) {
        unsigned w = 0;
        unsigned h = 0;
        if (std::sscanf(line.c_str(), "resized %ux%u", &w, &h) == 2 && w > 400) width = w;
        return width > 0;
      },
      "a resize wider than 400");
  probe->until("presented");
  ASSERT_GT(width, 400u);
  EXPECT_TRUE(near(shown(static_cast<int>(width) - 1, 50, frame_colour), frame_colour));
  xdotool({"key", "Return"});  // ends the loop
  probe->settle();
}

TEST_F(Win32ShellTest, CloseRequestComesOnceTheWindowIsGone) {
  auto probe = start_probe();
  ASSERT_TRUE(x->send_close_request(window));
  probe->until("close");
  // The program acts on the request with the window already off the screen.
  EXPECT_FALSE(x->find_window(title));
  const Lines after = probe->until("after close: present fails");
  EXPECT_EQ(after, (Lines{"after close: no client size", "after close: no event",
                          "after close: wait ends", "after close: present fails"}));
  EXPECT_EQ(probe->wait_exit(), 0);
}

// The close at the earliest moment, while the shell still makes the context: the window
// comes up whole, then goes. On the gone window the renderer is made and a frame drawn and
// presented without an error, as in the program's set-up and first pass, and the close
// request comes after them.
TEST_F(Win32ShellTest, CloseWhileTheWindowIsMadeComesOnceItIsWhole) {
  Probe probe(server->display(), prefix, "close-at-once");
  const Lines seen = probe.until("close", 30s);
  ASSERT_GE(seen.size(), 5u) << ::testing::PrintToString(seen);
  EXPECT_EQ(Lines(seen.begin(), seen.begin() + 5),
            (Lines{"close posted while the window was made", "created", "window gone", "drawn",
                   "presented"}));
  EXPECT_EQ(probe.wait_exit(), 0);
}

TEST_F(Win32ShellTest, AltF4IsACloseRequest) {
  auto probe = start_probe();
  xdotool({"mousemove", "--window", id, "100", "50"});
  probe->until("cursor 100,50");
  xdotool({"key", "alt+F4"});
  const Lines seen = probe->until("close");
  EXPECT_TRUE(contains(seen, "key down 62 21")) << ::testing::PrintToString(seen);  // F4
  EXPECT_FALSE(x->find_window(title));
  EXPECT_EQ(probe->wait_exit(), 0);
}

}  // namespace
