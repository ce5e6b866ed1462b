/*
 * Runs the program under test as a forked child against an Xvfb server that each AppTest owns, and
 * gives the tests ways to watch and drive it. Program sends the child's stdout into a non-blocking
 * pipe (or a file, /dev/full or nothing) and its stderr into a file, and it reaps the child
 * lazily. Screenshots come from import and are parsed from PPM into Image; find_pixels and the ink
 * helpers locate drawn text in them. Input goes through xdotool aimed at the window that
 * wait_window stores, so launch or wait_window must run before move, click or screenshot.
 * expect_fatal_report checks the stderr report against a marker in the program's source.
 */
#include "tests/e2e/harness.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;
using test_support::become_orphan_proof;
using test_support::c_strings;
using test_support::close_from;
using test_support::environment_with_display;
using test_support::wait_child;

namespace {

// An unset variable and an empty one both give the empty string, so program_path falls back to the
// built-in path in either case.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// A text as one word of a POSIX shell's command line.
std::string shell_word(const std::string& text) {
  // Each single quote becomes '\'' (close the quote, an escaped quote, reopen it), so: it's
  // becomes 'it'\''s'.
  std::string word = "'";
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

}  // namespace

fs::path program_path() {
  const std::string named = environment("QUORVEL_E2E_PROGRAM");
  return named.empty() ? fs::path(QUORVEL_PROGRAM) : fs::path(named);
}

bool under_wine() {
  return environment("QUORVEL_E2E_LAUNCHER") == "wine";
}

// Traced: /tmp/q/prog.exe becomes Z:\tmp\q\prog.exe; a relative path is first made absolute
// against the current directory.
std::string windows_path(const fs::path& path) {
  std::string text = "Z:" + fs::absolute(path).string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}
fs::path source_dir() {
  return QUORVEL_SOURCE_DIR;
}
fs::path font_path() {
  return source_dir() / "assets/fonts/NotoSans/NotoSans-Regular.ttf";
}

// done is called before the deadline is checked, so it runs at least once even with a zero
// timeout; polls every 10 ms.
bool wait_until(const std::function<bool()>& done, Clock::duration timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(10ms);
  }
}

bool is_whitish(Rgb c) {
  return c.r >= 200 && c.g >= 200 && c.b >= 200;
}
// Only red and blue are compared with the canvas, each needing a margin over 12; green is not
// checked.
bool is_light_ink(Rgb c) {
  return c.r > canvas_green.r + 12 && c.b > canvas_green.b + 12;
}

// Rows are stored top to bottom at 3 bytes a pixel, so in a 400-wide image (2, 1) starts at byte
// (1*400+2)*3 = 1206. A point outside the image gives a default Rgb.
Rgb Image::at(int x, int y) const {
  if (!contains(x, y)) return {};
  const auto* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return {p[0], p[1], p[2]};
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
  if (b.empty()) return out << "(no pixels)";
  return out << "x " << b.x0 << ".." << b.x1 << ", y " << b.y0 << ".." << b.y1;
}

Box find_pixels(const Image& image, int x0, int y0, int x1, int y1,
                const std::function<bool(Rgb)>& pick) {
  // The box starts inverted at the scan limits, so the first picked pixel sets all four edges.
  // Edges are half-open: one pixel at (5, 7) gives x 5..6, y 7..8. When no pixel matches, the box
  // stays inverted and a default Box is returned.
  Box box{x1, y1, x0, y0};
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!image.contains(x, y) || !pick(image.at(x, y))) continue;
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x + 1);
      box.y1 = std::max(box.y1, y + 1);
    }
  }
  if (box.empty()) return {};
  return box;
}

// Two sample points, one on each side of the button's label, must both show the fill.
bool button_fill_is(const Image& image, Rgb fill) {
  return image.at(190, 40) == fill && image.at(300, 58) == fill;
}

// Searches the upper part of the image, stopping 15 rows above the middle and leaving a 1-pixel
// margin on the left, right and top.
Box heading_ink(const Image& image) {
  return find_pixels(image, 1, 1, image.width - 1, image.height / 2 - 15, is_light_ink);
}

Box result_ink(const Image& image) {
  // Searches the bottom 33 rows above a 1-pixel margin.
  return find_pixels(image, 1, image.height - 34, image.width - 1, image.height - 1, is_light_ink);
}

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The numbers of the lines of `file` (from 1) that hold `marker`.
std::vector<int> lines_holding(const fs::path& file, const std::string& marker) {
  std::vector<int> found;
  const std::vector<std::string> lines = lines_of(read_file(file));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(marker) != std::string::npos) found.push_back(static_cast<int>(i) + 1);
  }
  return found;
}

}  // namespace

// Exactly one line of stderr may start a report. Its file and line must point at a source line
// that holds step.marker. The wanted regular expression, when given, must be found in its message.
// The next line must be the stack-trace note.
void expect_fatal_report(const std::string& report, const SourcePlace& step,
                         const std::string& wanted) {
  // Line ends are LF alone, also on Windows.
  EXPECT_EQ(report.find('\r'), std::string::npos) << ::testing::PrintToString(report);
  const std::vector<std::string> lines = lines_of(report);
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    // rfind with position 0 is a starts-with test.
    return line.rfind("thread '", 0) == 0;
  });
  ASSERT_NE(first, lines.end()) << "no fatal report in stderr:\n" << report;
  EXPECT_EQ(std::count_if(first + 1, lines.end(),
                          [](const std::string& line) { return line.rfind("thread '", 0) == 0; }),
            0)
      << "more than one report:\n"
      << report;

  std::smatch head;
  // The groups are thread name, file, line, column and message; this is an ASSERT because every
  // later check reads them.
  ASSERT_TRUE(std::regex_match(
      *first, head, std::regex(R"(thread '([^']*)' stopped at ([^:]+):([0-9]+):([0-9]+): (.*))")))
      << "not the first line of a report: " << *first;
  EXPECT_EQ(head[1], "main") << *first;
  EXPECT_EQ(head[2], step.file) << *first;
  const std::vector<int> step_lines = lines_holding(source_dir() / step.file, step.marker);
  // When the marker sits on several lines, any of them is accepted unless one_line demands a
  // single one.
  if (step.one_line) {
    EXPECT_EQ(step_lines.size(), 1u)
        << "\"" << step.marker << "\" is not on exactly one line of " << step.file;
  }
  const int line = std::stoi(head[3]);
  EXPECT_NE(std::find(step_lines.begin(), step_lines.end(), line), step_lines.end())
      << "the report names line " << line << "; \"" << step.marker << "\" is on "
      << ::testing::PrintToString(step_lines) << " of " << step.file << "\n"
      << report;
  if (!wanted.empty()) {
    const std::string message = head[5];
    EXPECT_TRUE(std::regex_search(message, std::regex(wanted)))
        << "no /" << wanted << "/ in the message: " << message;
  }

  const auto hint = first + 1;
  EXPECT_TRUE(hint != lines.end() && hint->rfind("note: ", 0) == 0 &&
              hint->find("stack trace") != std::string::npos)
      << "no line on how to have a stack trace after the report's first line:\n"
      << report;
  // lines_of drops the line ends, so the raw text is searched again to prove that both lines end
  // with LF, the second one included.
  EXPECT_NE(report.find(*first + "\n" + (hint == lines.end() ? "" : *hint) + "\n"),
            std::string::npos)
      << "the report's lines do not end with LF:\n"
      << report;
}

TempDir::TempDir() {
  // mkdtemp replaces the XXXXXX in place, which is why the pattern is a writable std::string;
  // failure throws.
  std::string pattern = (fs::temp_directory_path() / "quorvel-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

TempDir::~TempDir() {
  // Errors are discarded so the destructor never throws.
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

// A file that cannot be opened yields an empty string; the broken-font test guards against that
// with its size check.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  // Missing parent directories are created, and an existing file is truncated.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// Windows come and go under us: a failed request is no reason to stop.
int ignore_x_errors(Display*, XErrorEvent*) {
  // Installed through XSetErrorHandler, which is process-wide, so it covers every Xlib connection
  // in the test process.
  return 0;
}

}  // namespace

XServer::XServer() {
  // test_support reports a failed start as an error text, which becomes an exception here.
  if (std::optional<std::string> error = test_support::start_xvfb_with_client(xvfb, client)) {
    throw std::runtime_error(*error);
  }
  display_name = xvfb->display();
  XSetErrorHandler(ignore_x_errors);
  // A connection of the harness's own, used for window attribute queries and by screenshot.
  display = XOpenDisplay(display_name.c_str());
  if (!display) throw std::runtime_error("cannot open display " + display_name);
}

XServer::~XServer() {
  if (display) XCloseDisplay(display);
}

// Closes the harness's connection first, then drops the client and the Xvfb server; any program
// still connected loses its display. The destructor then skips XCloseDisplay because display is
// null.
void XServer::stop_under_programs() {
  if (display) XCloseDisplay(display);
  display = nullptr;
  client.reset();
  xvfb.reset();
}

Program::Program(const XServer& server, const LaunchOptions& options) {
  std::optional<std::string> display_name;
  if (!options.without_display) {
    // without_display wins over display; an empty display means the harness's own server.
    display_name = options.display.empty() ? server.display_name : options.display;
  }
  auto env = environment_with_display(display_name);
  auto envp = c_strings(env);
  const fs::path program = options.program.empty() ? program_path() : options.program;
  std::vector<std::string> argv;
  // In this mode the launcher next to the program runs under wine with the optional handle flags,
  // the program's Windows path and the raw command line; options.args are not used.
  if (options.windows_command_line) {
    argv = {"wine", (program.parent_path() / "quorvel_launch.exe").string()};
    if (options.without_stdout_handle) argv.emplace_back("--no-stdout");
    if (options.without_stderr_handle) argv.emplace_back("--no-stderr");
    argv.push_back(windows_path(program));
    argv.push_back(*options.windows_command_line);
  } else {
    if (under_wine()) argv.emplace_back("wine");
    argv.push_back(program.string());
    argv.insert(argv.end(), options.args.begin(), options.args.end());
  }
  if (options.on_terminal) {
    // -e: script ends with the program's status; -f: each piece of output at once.
    std::string command;
    for (const std::string& word : argv) command += (command.empty() ? "" : " ") + shell_word(word);
    // script runs the quoted command on a pseudo-terminal; its typescript goes to /dev/null, and
    // -q keeps its own messages out.
    argv = {"script", "-qfec", command, "/dev/null"};
  }
  auto args = c_strings(argv);
  const fs::path directory = options.directory.empty() ? source_dir() : options.directory;

  // Every descriptor is opened in the parent, before fork, so a failure throws here and not in the
  // child. O_CLOEXEC keeps them out of other children, while dup2 in the child gives copies
  // without that flag.
  int out[2] = {-1, -1};
  if (options.stdout_mode == StdoutMode::pipe && pipe2(out, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  const int err = open(stderr_file().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int file_out = -1;
  if (options.stdout_mode == StdoutMode::file)
    file_out = open(stdout_file().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (options.stdout_mode == StdoutMode::full) file_out = open("/dev/full", O_WRONLY | O_CLOEXEC);
  const int null_in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const bool to_file =
      options.stdout_mode == StdoutMode::file || options.stdout_mode == StdoutMode::full;
  if (err < 0 || null_in < 0 || (to_file && file_out < 0))
    throw std::runtime_error("cannot open the child's files");

  pid = fork();
  if (pid == 0) {
    become_orphan_proof();
    // 126 and 127 mark chdir and exec failures, apart from the program's own statuses such as 101.
    if (chdir(directory.c_str()) != 0) _exit(126);
    dup2(null_in, 0);
    dup2(err, 2);
    switch (options.stdout_mode) {
      case StdoutMode::pipe:
        dup2(out[1], 1);
        break;
      case StdoutMode::file:
      case StdoutMode::full:
        dup2(file_out, 1);
        break;
      case StdoutMode::closed:
        close(1);
        break;
    }
    // Leaves only descriptors 0 to 2 open in the program.
    close_from(3);
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }
  close(err);
  close(null_in);
  if (file_out >= 0) close(file_out);
  // The parent must drop the pipe's write end, or read would never see end of file after the child
  // exits.
  if (out[1] >= 0) close(out[1]);
  stdout_fd = out[0];
  // Non-blocking, so output() returns what is there now instead of waiting.
  if (stdout_fd >= 0) fcntl(stdout_fd, F_SETFL, fcntl(stdout_fd, F_GETFL) | O_NONBLOCK);
  if (pid < 0) throw std::runtime_error("fork failed");
}

Program::~Program() {
  // A child not yet reaped is killed and waited for, so no process or zombie outlives the test.
  if (pid > 0 && !status) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (stdout_fd >= 0) close(stdout_fd);
}

bool Program::running() {
  if (status) return false;
  int raw = 0;
  // Once reaped, the pid cannot be waited for again, so the status is kept and later calls answer
  // from it.
  if (waitpid(pid, &raw, WNOHANG) == pid) {
    status = ExitStatus{false, raw};
    return false;
  }
  return true;
}

ExitStatus Program::wait_exit(Clock::duration timeout) {
  // Stdout is drained after the exit so the stored bytes hold everything written before it.
  if (!status) status = wait_child(pid, timeout);
  output();
  return *status;
}

const std::string& Program::output() {
  if (stdout_fd < 0) return stdout_bytes;
  char chunk[4096];
  for (;;) {
    // Reads until a read returns 0 (end of file) or fails with anything but EINTR, such as EAGAIN
    // when the pipe is empty for now.
    const ssize_t n = read(stdout_fd, chunk, sizeof chunk);
    if (n > 0) {
      stdout_bytes.append(chunk, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // nothing more now, or the end
  }
  return stdout_bytes;
}

const std::string& Program::wait_output_size(std::size_t size, Clock::duration timeout) {
  // On timeout the bytes are returned as they are; callers compare them with the expected text, so
  // a shortfall shows as a mismatch.
  wait_until([&] { return output().size() >= size; }, timeout);
  return stdout_bytes;
}

// After this, output() returns only what was drained here, and the program's later writes to
// stdout find no reader.
void Program::close_reader() {
  output();
  if (stdout_fd >= 0) close(stdout_fd);
  stdout_fd = -1;
}

std::string Program::error_text() const {
  // Read again on each call, so it holds all that has been written so far.
  return read_file(stderr_file());
}

std::optional<std::string> window_title(Display* display, Window window) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    std::string title = name;
    XFree(name);
    return title;
  }
  return std::nullopt;
}

std::optional<Size> window_size(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  return Size{attributes.width, attributes.height};
}

// Size is reused as a point: the window's top-left corner in root coordinates.
std::optional<Size> root_position(Display* display, Window window) {
  int x = 0, y = 0;
  Window child;
  if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
    return std::nullopt;
  return Size{x, y};
}

Size screen_size(Display* display) {
  return {DisplayWidth(display, DefaultScreen(display)),
          DisplayHeight(display, DefaultScreen(display))};
}

namespace {

// "P6 <w> <h> 255" then the pixels; import may put comments in the header.
std::optional<Image> parse_ppm(const std::string& bytes) {
  std::size_t at = 0;
  // Skips whitespace and #-comments up to the end of their line, then returns the next run of
  // non-whitespace.
  auto token = [&]() -> std::string {
    for (;;) {
      while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
      if (at < bytes.size() && bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
        continue;
      }
      break;
    }
    const std::size_t start = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    return bytes.substr(start, at - start);
  };
  if (token() != "P6") return std::nullopt;
  Image image;
  try {
    image.width = std::stoi(token());
    image.height = std::stoi(token());
    // Only a maximum value of 255 is accepted, so each sample is one byte; a non-numeric field
    // makes stoi throw, which is caught.
    if (std::stoi(token()) != 255) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // The format has exactly one whitespace byte between the maximum value and the pixels.
  ++at;  // the one whitespace byte before the pixels
  const std::size_t size = static_cast<std::size_t>(image.width) * image.height * 3;
  // Bytes beyond width*height*3 are ignored.
  if (image.width <= 0 || image.height <= 0 || bytes.size() < at + size) return std::nullopt;
  image.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
  return image;
}

std::string window_id(Window window) {
  return std::to_string(window);
}

}  // namespace

void AppTest::start(const LaunchOptions& options) {
  // A Program already held is destroyed, killing it if it still runs.
  app = std::make_unique<Program>(server, options);
}

void AppTest::launch_with(const LaunchOptions& options) {
  start(options);
  // Failures are fatal only in this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(wait_window()) << "no window titled Quorvel_GUI; the program: "
                             << (app->running() ? "still running" : "ended") << "; stderr:\n"
                             << app->error_text();
  ASSERT_TRUE(wait_first_frame()) << "no frame with the canvas on the screen; stderr:\n"
                                  << app->error_text();
}

bool AppTest::wait_window(Clock::duration timeout) {
  return wait_until(
             [&] {
               window = server.client->find_window("Quorvel_GUI").value_or(0);
               // Also stops when the program ends; only a found window counts as success.
               return window != 0 || !app->running();
             },
             timeout) &&
         window != 0;
}

bool AppTest::wait_first_frame(Clock::duration timeout) {
  bool ended = false;
  const bool drawn = wait_until(
      [&] {
        if (!app->running()) {
          ended = true;
          return true;
        }
        const auto image = screenshot();
        // Both the top-left and bottom-right inner corners must show the canvas.
        return image && image->at(1, 1) == canvas_green &&
               image->at(image->width - 2, image->height - 2) == canvas_green;
      },
      timeout);
  // ended keeps a program that quit inside the timeout from counting as drawn.
  return drawn && !ended;
}

std::optional<Image> AppTest::screenshot() {
  // import would wait for a pointer selection on a window that has gone.
  XWindowAttributes attributes;
  // Returns nothing once the program has ended or the window is unmapped or gone.
  if (!app->running() || !XGetWindowAttributes(server.display, window, &attributes) ||
      attributes.map_state != IsViewable)
    return std::nullopt;
  const auto result =
      run_tool(server.display_name,
               {"import", "-window", window_id(window), "-depth", "8", "ppm:-"}, true, 3s);
  if (!result.status.exited() || result.status.code() != 0) return std::nullopt;
  return parse_ppm(result.out);
}

std::optional<Image> AppTest::wait_image(const std::function<bool(const Image&)>& pick,
                                         Clock::duration timeout) {
  std::optional<Image> last;
  wait_until(
      [&] {
        auto image = screenshot();
        if (!image) return false;
        last = std::move(image);
        return pick(*last);
      },
      timeout);
  return last;
}

bool AppTest::image_holds(const std::function<bool(const Image&)>& hold, Clock::duration duration,
                          Image* offending) {
  const auto end = Clock::now() + duration;
  int taken = 0;
  // Samples until the duration ends; if no screenshot succeeded by then, it keeps trying for up to
  // 5 s more. The result is false when any image breaks hold (stored in offending) or when none
  // was taken.
  while (Clock::now() < end || (taken == 0 && Clock::now() < end + 5s)) {
    auto image = screenshot();
    if (!image) continue;
    ++taken;
    if (!hold(*image)) {
      if (offending) *offending = std::move(*image);
      return false;
    }
  }
  return taken > 0;
}

void AppTest::xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const auto result = run_tool(server.display_name, argv);
  // A failed xdotool run is a non-fatal failure, so the test goes on.
  EXPECT_TRUE(result.status.exited() && result.status.code() == 0)
      << "xdotool " << ::testing::PrintToString(args) << ": " << result.status;
}

void AppTest::move(int x, int y) {
  // With --window the coordinates are relative to the program's window.
  xdotool({"mousemove", "--window", window_id(window), std::to_string(x), std::to_string(y)});
}

void AppTest::click(int x, int y) {
  xdotool({"mousemove", "--window", window_id(window), std::to_string(x), std::to_string(y),
           "click", "1"});
}

void AppTest::key(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"key"};
  args.insert(args.end(), keys.begin(), keys.end());
  xdotool(args);
}

void AppTest::type(const std::string& text) {
  xdotool({"type", "--", text});
}

void AppTest::press_escape() {
  move(canvas_x, canvas_y);
  key({"Escape"});
}

void AppTest::escape_and_expect_clean_exit() {
  press_escape();
  // Uses wait_exit's default timeout.
  const ExitStatus status = app->wait_exit();
  EXPECT_TRUE(status.exited() && status.code() == 0) << "after Escape: " << status << "; stderr:\n"
                                                     << app->error_text();
}

void AppTest::compute_twice_unseen() {
  const auto before = screenshot();
  ASSERT_TRUE(before);
  // The width of the result line's ink before the click is the baseline.
  const int width_before = result_ink(*before).width();
  click(button_x, button_y);
  // The first computation counts as shown once the result ink is wider than before.
  ASSERT_TRUE(wait_image([&](const Image& i) { return result_ink(i).width() > width_before; }));
  click(button_x, button_y);
  move(canvas_x, canvas_y);
  // The second click's result is never checked; only the button returning to idle_fill after the
  // pointer has left it is awaited.
  ASSERT_TRUE(wait_image([](const Image& i) { return button_fill_is(i, idle_fill); }));
}

}  // namespace e2e
