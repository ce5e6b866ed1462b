// The Win32 shell's window for a test that drives it from outside: reports on standard
// output, one line each, what the window is, then every event it delivers, redrawing at
// each new size, and what is left once the close request has come. An Escape release ends
// it, as it ends the program. With the argument close-at-once it closes its own window
// while the window is being made instead (close_at_once below).
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h:
#include <shlobj.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "gl/debug_output.h"
#include "gl/functions.h"
#include "gui/gl_renderer.h"
#include "shell/window.h"
#include "src/main/debug_report.h"
#include "src/main/line_writer.h"
#include "tests/support/window_event_text.h"

namespace {

void say(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// An opaque colour that shows as 51, 102, 153.
void draw_frame(shell::Window& window) {
  window.begin_frame();
  window.clear(0.2f, 0.4f, 0.6f, 1.0f);
  const std::optional<std::string> error = window.present();
  say(error ? "present error " + *error : "presented");
}

// A GL error of high severity, as the driver reports it, through the program's own wiring
// into a line writer that keeps the report.
void report_debug_output(const shell::Window& window) {
  std::string report;
  LineWriter writer{[&report](const char* data, std::size_t size) {
    report.append(data, size);
    return WriteOutcome{size, 0};
  }};
  install_debug_reports(writer);
  window.gl().enable(0x1234);
  window.gl().get_error();
  gl::set_debug_sink(nullptr);
  std::size_t start = 0;
  while (start < report.size()) {
    const std::size_t end = report.find('\n', start);
    say("debug " + report.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// A file dropped on the window, as the shell hands it over: a DROPFILES block whose
// owner frees it.
bool post_dropped_file(HWND window, std::wstring_view path) {
  const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  if (memory == nullptr) return false;
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
  path.copy(names, path.size());  // the rest stays zero: the list's two terminators
  GlobalUnlock(memory);
  if (PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0)) return true;
  GlobalFree(memory);
  return false;
}

// F2 starts the system's modal sizing loop on the window's thread, as dragging the border
// does (an arrow key picks the edge, the pointer moves it, Return ends the loop). F3 drops
// a file on the window.
void on_key(const shell::KeyChanged& key) {
  constexpr std::uint32_t f2_scan_code = 0x3C;
  constexpr std::uint32_t f3_scan_code = 0x3D;
  if (!key.pressed) return;
  HWND window = FindWindowW(L"QuorvelWindow", L"win32_shell_probe");
  if (key.scan_code == f2_scan_code) {
    say(window != nullptr && PostMessageW(window, WM_SYSCOMMAND, SC_SIZE, 0) ? "sizing"
                                                                             : "cannot size");
  } else if (key.scan_code == f3_scan_code) {
    say(window != nullptr && post_dropped_file(window, L"C:\\quorvel\\d\u00E9j\u00E0.txt")
            ? "dropping"
            : "cannot drop");
  }
}

// The user's close at the earliest moment: posted as soon as the window exists, while the
// shell still makes its context. The window comes up whole all the same; then, with the
// native window gone and the close request not yet taken, the renderer is made and a frame
// drawn and presented, as the program's set-up and first pass do.
int close_at_once() {
  std::atomic<bool> posted = false;
  std::thread closer([&posted] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      if (HWND window = FindWindowW(L"QuorvelWindow", L"win32_shell_probe")) {
        posted = PostMessageW(window, WM_CLOSE, 0, 0) != 0;
        return;
      }
    }
  });
  auto made = shell::Window::create({"win32_shell_probe", 340, 100, true, 4});
  const bool posted_early = posted;
  closer.join();
  say(posted_early ? "close posted while the window was made" : "close posted late");
  if (auto* error = std::get_if<std::string>(&made)) {
    say("error " + *error);
    return 1;
  }
  shell::Window& window = std::get<shell::Window>(made);
  say("created");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (window.client_size() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  say(window.client_size() ? "window still there" : "window gone");

  auto renderer = gui::GlRenderer::create(window.gl(), 340, 100);
  if (auto* error = std::get_if<std::string>(&renderer)) {
    say("renderer error " + *error);
    return 1;
  }
  gui::DrawList list{340, 100, {gui::FilledRect{{0, 0, 300, 60}, gui::rgb(0.5f, 0.9f, 0.5f)}}};
  gui::GlRenderer& drawer = std::get<gui::GlRenderer>(renderer);
  drawer.fill(list, gui::FontMap{}, gui::ImageMap{});
  window.begin_frame();
  window.clear(0, 0, 0, 1);
  const std::optional<std::string> drawn = drawer.draw(gui::ImageMap{});
  say(drawn ? "draw error " + *drawn : "drawn");
  const std::optional<std::string> presented = window.present();
  say(presented ? "present error " + *presented : "presented");
  while (std::optional<shell::WindowEvent> event = window.wait()) {
    say(test_support::text_of(*event));
    if (std::holds_alternative<shell::CloseRequest>(*event)) return 0;
  }
  say("wait ended before the close request");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc > 1 && std::string_view(argv[1]) == "close-at-once") return close_at_once();
  auto made = shell::Window::create({"win32_shell_probe", 340, 100, true, 4});
  if (auto* error = std::get_if<std::string>(&made)) {
    say("error " + *error);
    return 1;
  }
  shell::Window& window = std::get<shell::Window>(made);

  const std::optional<shell::ClientSize> size = window.client_size();
  say(size ? "client " + std::to_string(size->width) + "x" + std::to_string(size->height)
           : "client none");
  GLint buffers = 0;
  GLint samples = 0;
  window.gl().get_integerv(GL_SAMPLE_BUFFERS, &buffers);
  window.gl().get_integerv(GL_SAMPLES, &samples);
  say("samples " + std::to_string(buffers) + " " + std::to_string(samples));
  using GetSwapInterval = int(WINAPI*)();
  const auto get_swap_interval =
      reinterpret_cast<GetSwapInterval>(window.gl_proc_address("wglGetSwapIntervalEXT"));
  say(get_swap_interval ? "swap interval " + std::to_string(get_swap_interval())
                        : "swap interval unknown");
  say(std::string("version ") + reinterpret_cast<const char*>(window.gl().get_string(GL_VERSION)));
  report_debug_output(window);
  draw_frame(window);
  say("ready");

  while (std::optional<shell::WindowEvent> event = window.wait()) {
    say(test_support::text_of(*event));
    if (const auto* resized = std::get_if<shell::Resized>(&*event)) {
      if (resized->width > 0 && resized->height > 0) draw_frame(window);
    } else if (const auto* key = std::get_if<shell::KeyChanged>(&*event)) {
      // An Escape release ends the probe as it ends the program: the window goes with it.
      if (key->key == shell::Key::Escape && !key->pressed) return 0;
      on_key(*key);
    } else if (std::holds_alternative<shell::CloseRequest>(*event)) {
      say(window.client_size() ? "after close: client size" : "after close: no client size");
      say(window.poll() ? "after close: an event" : "after close: no event");
      say(window.wait() ? "after close: an event" : "after close: wait ends");
      say(window.present() ? "after close: present fails" : "after close: present works");
      return 0;
    }
  }
  say("wait ended before the close request");
  return 2;
}
