#pragma once
// The native window with its OpenGL context; one backend per platform (shell/sdl/ on Linux,
// shell/win32/ on Windows).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <variant>

#include "shell/window_event.h"

namespace gl {
struct Functions;  // gl/functions.h
}

namespace shell {

// How the program ends when the window system fails under a window that exists: the
// failure's message and the place in the shell that met it.
using FailureHook = std::function<void(std::string_view message, std::source_location where)>;

// What only the X11 backend (shell/sdl/) reads; the others ignore it.
struct X11Settings {
  // A request the display refused (the window destroyed by another program, say). Called
  // from the shell's own code once the call that met it has returned, so it may throw.
  // Unset: the system's own handling (Xlib prints the error and exits with status 1).
  FailureHook on_refused_request{};
  // The connection to the display is lost. Called from inside Xlib, which must not be
  // unwound and does not go on after it: the hook ends the process itself.
  // Unset: the system's own handling.
  FailureHook on_connection_lost{};
};

struct WindowSpec {
  std::string title;
  std::uint32_t width = 0;  // client area
  std::uint32_t height = 0;
  bool vsync = true;
  int samples = 4;    // required, no fallback
  X11Settings x11{};  // read on X11 only
};

struct ClientSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct WindowState;  // backend details

// Owns the native window and its context; both go when it is destroyed.
class Window {
 public:
  // A shown window whose context is current on this thread, or the creation error.
  static std::variant<Window, std::string> create(const WindowSpec& spec);

  Window(Window&&) noexcept;
  Window& operator=(Window&&) noexcept;
  ~Window();

  std::optional<WindowEvent> poll();              // never blocks
  std::optional<WindowEvent> wait();              // blocks; none once the event source has closed
  std::optional<ClientSize> client_size() const;  // none once the native window is gone

  // Frames: begin, clear, (renderer draws), present.
  void begin_frame();
  void clear(float r, float g, float b, float a);
  std::optional<std::string> present();  // the error, if the frame could not be presented

  void* gl_proc_address(const char* name) const;
  // The context's entry points, loaded once; the address stays valid while the window lives,
  // also across moves.
  const gl::Functions& gl() const;

 private:
  explicit Window(std::unique_ptr<WindowState> state);
  std::unique_ptr<WindowState> state_;
};

}  // namespace shell
