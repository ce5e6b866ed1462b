#pragma once
// End-to-end harness: the built program in a real window on its own Xvfb, driven with
// xdotool, looked at with ImageMagick's import, its standard output taken byte for byte.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/x11.h"
#include "tests/support/xvfb.h"

// Xlib stays out of this header: its macros (None, Bool, Status) break GoogleTest.
struct _XDisplay;

namespace e2e {

using Display = _XDisplay;
using Window = unsigned long;  // an X window id

using namespace std::chrono_literals;
using test_support::Clock;

// What the suite drives, as the test run's environment says: QUORVEL_E2E_PROGRAM names the
// program (by default the one this build made); with QUORVEL_E2E_LAUNCHER=wine it is a
// Windows program, started as `wine <program>` on the Wine prefix WINEPREFIX names.
std::filesystem::path program_path();
bool under_wine();
// A path as the Windows programs under Wine see it: the drive Z: is the root.
std::string windows_path(const std::filesystem::path& path);

// Paths handed in by the build.
std::filesystem::path source_dir();
std::filesystem::path font_path();

// Polls `done` every few milliseconds until it holds or `timeout` has passed.
bool wait_until(const std::function<bool()>& done, Clock::duration timeout);

using test_support::Rgb;

// The 8-bit values this machine's GL gives for the program's colours.
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb canvas_green{128, 230, 128};  // rgb(0.5, 0.9, 0.5)
inline constexpr Rgb border_green{0, 204, 0};      // rgb(0.0, 0.8, 0.0)
inline constexpr Rgb idle_fill{230, 252, 230};     // rgb(0.9, 0.99, 0.9)
inline constexpr Rgb hover_fill{178, 201, 178};    // rgb(0.7, 0.79, 0.7)
inline constexpr Rgb press_fill{230, 201, 178};    // rgb(0.9, 0.79, 0.7)

// Client points of the window at its start size, 340 x 100.
inline constexpr int button_x = 247;  // the button's centre
inline constexpr int button_y = 50;
inline constexpr int canvas_x = 20;  // a canvas point away from every widget
inline constexpr int canvas_y = 85;
inline constexpr int text_x = 90;  // inside the input box's text area, x 37..148, y 42..58
inline constexpr int text_y = 50;
inline constexpr int text_end_x =
    140;  // right of any short text: a click puts the cursor at its end

// The line a click writes in the sine mode for the argument 30.
inline const std::string sin30_line = "sin_deg( 30.00000 ) = 0.50000\n";

// Light text drawn on the green canvas: white, or nearly so where antialiased.
bool is_whitish(Rgb c);
// Any trace of white text on the green canvas (its red channel rises above the canvas's).
bool is_light_ink(Rgb c);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes per pixel

  Rgb at(int x, int y) const;
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Bounding box of the pixels in [x0, x1) x [y0, y1) that satisfy `pick`; empty when none.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return empty() ? 0 : x1 - x0; }
  double centre_x() const { return (x0 + x1) / 2.0; }
};
std::ostream& operator<<(std::ostream& out, const Box& b);
Box find_pixels(const Image& image, int x0, int y0, int x1, int y1,
                const std::function<bool(Rgb)>& pick);

// Whether the button's fill, at two points away from its label, has this colour.
bool button_fill_is(const Image& image, Rgb fill);

// Light ink of the heading (rows above the input row) and of the result line (the bottom
// 34 rows), inside the canvas border.
Box heading_ink(const Image& image);
Box result_ink(const Image& image);

// Where in the program's sources a failure is reported: the file, from the source tree's
// root, and a text on the line of the failing call. A step's text is on one line only, so
// each step has a line of its own, found afresh whatever is edited around it.
struct SourcePlace {
  std::string file;
  std::string marker;
  bool one_line = true;  // false: any of the lines that hold `marker`
};

// The failing steps that the tests reach, in src/main/.
inline const SourcePlace arguments_step{"src/main/main.cpp", "command_line_arguments(argc, argv)"};
inline const SourcePlace window_step{"src/main/main.cpp", "success_of(shell::Window::create("};
inline const SourcePlace assets_step{"src/main/main.cpp", "found_folder(find_folder("};
// The font step: reading the file, and giving its bytes to the rasteriser.
inline const SourcePlace font_read_step{"src/main/main.cpp", "success_of(read_whole_file("};
inline const SourcePlace font_step{"src/main/main.cpp", "font_map(ui).insert(success_of("};
// The computation line of a one-argument mode.
inline const SourcePlace computation_line_write{"src/main/panels.cpp",
                                                "write_line(standard_output(), {echo_prefix,"};
// The X display failing the running program (the Linux shell).
inline const SourcePlace refused_x_request{"shell/sdl/window_sdl.cpp", "raise_refused_request();",
                                           false};
inline const SourcePlace lost_x_display{"shell/sdl/x11_failures.cpp",
                                        "lost(message, std::source_location::current())"};

// Checks the fatal-error report on standard error: its first line names the thread 'main',
// the position of `step` (file:line:column) and what went wrong (the regular expression
// `wanted`, when given); the line after it tells how to have a stack trace.
void expect_fatal_report(const std::string& report, const SourcePlace& step,
                         const std::string& wanted = "");

// A directory under /tmp, removed with everything in it.
struct TempDir {
  std::filesystem::path path;
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

using test_support::ExitStatus;

// An Xvfb server of our own on a free display, with the shared client for finding the
// window and asking it to close, and a connection of ours for its geometry.
struct XServer {
  std::optional<test_support::Xvfb> xvfb;
  std::optional<test_support::XClient> client;
  std::string display_name;  // ":N"
  Display* display = nullptr;

  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Stops the server under the programs on it. The test's own connections go first, so
  // that only the programs meet the lost connection; nothing here works on it afterwards.
  void stop_under_programs();
};

enum class StdoutMode {
  pipe,    // read by the test
  file,    // a regular file in a temp dir
  closed,  // descriptor 1 closed in the child before exec
  full,    // /dev/full: every write fails as on a full disk
};

struct LaunchOptions {
  std::vector<std::string> args;    // after the program itself
  std::filesystem::path directory;  // empty: the source tree's root
  StdoutMode stdout_mode = StdoutMode::pipe;
  std::string display;            // DISPLAY for the program; empty: the server's
  bool without_display = false;   // DISPLAY left out of its environment
  std::filesystem::path program;  // empty: program_path()
  // Under Wine: started through quorvel_launch.exe (beside the program) with this whole
  // command line, in which \uXXXX stands for a UTF-16 code unit, and without the standard
  // handles named; none: `wine <program> <args>`.
  std::optional<std::string> windows_command_line;
  bool without_stdout_handle = false;
  bool without_stderr_handle = false;
  // On a pseudo-terminal of `script`, whose output (the terminal's) goes to the pipe.
  bool on_terminal = false;
};

// The program running on a display; killed and reaped when dropped.
struct Program {
  pid_t pid = -1;
  int stdout_fd = -1;  // read end of the pipe, non-blocking
  std::string stdout_bytes;
  TempDir files;  // stderr, and stdout in file mode
  std::optional<ExitStatus> status;

  Program(const XServer& server, const LaunchOptions& options);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  std::filesystem::path stdout_file() const { return files.path / "stdout"; }
  std::filesystem::path stderr_file() const { return files.path / "stderr"; }

  bool running();
  // Waits for the end, killing the program when it does not come in time.
  ExitStatus wait_exit(Clock::duration timeout = 15s);
  // Everything read from the pipe so far (after draining what is there now).
  const std::string& output();
  // Waits until the pipe output holds at least `size` bytes; gives the output.
  const std::string& wait_output_size(std::size_t size, Clock::duration timeout = 10s);
  // Drops the reader: the program's next write meets a pipe without a reader.
  void close_reader();
  std::string error_text() const;
};

using test_support::run_tool;
using test_support::ToolResult;

std::optional<std::string> window_title(Display* display, Window window);
struct Size {
  int width = 0, height = 0;
};
std::optional<Size> window_size(Display* display, Window window);
std::optional<Size> root_position(Display* display, Window window);
Size screen_size(Display* display);

// One program under test on its own server, with the steps the tests share.
class AppTest : public ::testing::Test {
 protected:
  XServer server;
  std::unique_ptr<Program> app;
  Window window = 0;

  // Starts the program; waits for its window and its first frame.
  void launch_with(const LaunchOptions& options);
  void launch(std::vector<std::string> args) {
    LaunchOptions options;
    options.args = std::move(args);
    launch_with(options);
  }
  // Just starts it (no waiting).
  void start(const LaunchOptions& options);
  // Waits for the window titled "Quorvel_GUI"; false when the program ended first or time ran out.
  bool wait_window(Clock::duration timeout = 20s);
  // Waits until a frame with the canvas is on the screen.
  bool wait_first_frame(Clock::duration timeout = 20s);

  std::optional<Image> screenshot();
  // Screenshots until `pick` accepts one; the last one taken (accepted or not).
  std::optional<Image> wait_image(const std::function<bool(const Image&)>& pick,
                                  Clock::duration timeout = 10s);
  // Screenshots for `duration`; false with the offending image when one breaks `hold`.
  bool image_holds(const std::function<bool(const Image&)>& hold, Clock::duration duration,
                   Image* offending = nullptr);

  // xdotool with the given arguments; the test fails when it fails.
  void xdotool(const std::vector<std::string>& args);
  void move(int x, int y);  // client coordinates
  void click(int x, int y);
  void key(const std::vector<std::string>& keys);  // e.g. {"ctrl+a"}, {"Return"}
  void type(const std::string& text);
  void press_escape();  // pointer into the window first: focus follows it
  void close_request() { EXPECT_TRUE(server.client->send_close_request(window)); }

  // Escape, then the end with status 0; the test fails otherwise.
  void escape_and_expect_clean_exit();

  // Two clicks of the button where no line can be seen: the first shows a wider result
  // line, and after the second the button goes back to its idle look. Fails the test
  // otherwise.
  void compute_twice_unseen();
};

}  // namespace e2e
