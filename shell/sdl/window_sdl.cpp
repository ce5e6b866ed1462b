// The window and its OpenGL context on SDL2. Everything runs on the calling thread, which
// keeps the context current for the window's whole life.
#include <SDL.h>

#include <climits>
#include <deque>
#include <string_view>

#include "gl/context.h"
#include "gl/context_setup.h"
#include "gl/functions.h"
#include "shell/sdl/sdl_events.h"
#include "shell/sdl/swap_control.h"
#include "shell/sdl/x11_failures.h"
#include "shell/sdl/x11_pointer.h"
#include "shell/window.h"

namespace shell {
namespace {

std::string sdl_error(std::string_view what) {
  std::string text(what);
  const char* detail = SDL_GetError();
  if (detail != nullptr && *detail != '\0') {
    text += ": ";
    text += detail;
  }
  return text;
}

// SDL's video subsystem, up for as long as the window exists.
struct SdlVideo {
  bool active = false;
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo() {
    if (active) SDL_Quit();
  }
};

struct DestroyWindow {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct DeleteContext {
  void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};

int window_extent(std::uint32_t pixels) {
  return pixels > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(pixels);
}

// The context has at least the samples the window asked for (none asked: nothing to check).
std::optional<std::string> check_samples(const gl::Functions& gl, int wanted) {
  if (wanted <= 0) return std::nullopt;
  GLint buffers = 0;
  GLint samples = 0;
  gl.get_integerv(GL_SAMPLE_BUFFERS, &buffers);
  gl.get_integerv(GL_SAMPLES, &samples);
  if (buffers < 1 || samples < wanted) {
    return "the OpenGL context has " + std::to_string(buffers < 1 ? 0 : samples) +
           " samples per pixel, " + std::to_string(wanted) + " are required";
  }
  return std::nullopt;
}

// One vertical blank per frame, as far as the display offers it.
std::optional<std::string> set_swap_interval(SDL_Window* window) {
  switch (swap_control_offered(window)) {
    case SwapControl::Offered:
      // The failure's text is the Windows one on every system: the same report wherever
      // the swap interval cannot be set.
      if (SDL_GL_SetSwapInterval(1) != 0) return std::string("wglSwapIntervalEXT failed");
      break;
    case SwapControl::NotOffered:
      break;  // no swap interval to set; go on without
    case SwapControl::Unknown:
      // Not X11: SDL cannot tell a missing extension from a failure, so take it as given.
      SDL_GL_SetSwapInterval(1);
      break;
  }
  return std::nullopt;
}

}  // namespace

// Declared in the order of creation, so destruction releases the context, then the
// window, then SDL itself, and last Xlib's handlers.
struct WindowState {
  XFailureHandlers x_failures;
  SdlVideo video;
  std::unique_ptr<SDL_Window, DestroyWindow> window;
  std::unique_ptr<void, DeleteContext> context;
  gl::Functions gl;
  bool reports_resets = false;  // glGetGraphicsResetStatus is there to call
  std::deque<WindowEvent> pending;
  std::vector<WindowEvent> translated;
  bool closed = false;           // the close request has been queued; the native window is gone
  unsigned long x_window = 0;    // 0 when not on X11
  bool pointer_outside = false;  // as the last raw X pointer event had it
  bool cursor_inside = false;    // the last crossing handed over was an enter
};

namespace {

// Queues what one SDL event stands for. After the close request nothing more is queued:
// the program sees the window as destroyed, as on systems that destroy it right away.
void take(WindowState& state, const SDL_Event& event) {
  if (event.type == SDL_SYSWMEVENT) {
    if (std::optional<PointerPlace> place = x11_pointer_place(event.syswm.msg, state.x_window)) {
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(state.window.get(), &width, &height);
      state.pointer_outside =
          place->x < 0 || place->y < 0 || place->x >= width || place->y >= height;
    }
    return;
  }
  if (!state.closed) {
    SdlEventContext context;
    context.window_id = SDL_GetWindowID(state.window.get());
    SDL_GetWindowSize(state.window.get(), &context.client_width, &context.client_height);
    context.pointer_outside = state.pointer_outside;
    state.translated.clear();
    translate_sdl_event(event, context, state.translated);
    for (WindowEvent& translated : state.translated) {
      // One leave per enter: SDL's claimed enter after a release outside was dropped.
      if (std::holds_alternative<CursorEntered>(translated)) {
        if (state.cursor_inside) continue;
        state.cursor_inside = true;
      } else if (std::holds_alternative<CursorLeft>(translated)) {
        if (!state.cursor_inside) continue;
        state.cursor_inside = false;
      }
      const bool close = std::holds_alternative<CloseRequest>(translated);
      state.pending.push_back(std::move(translated));
      if (close) {
        state.closed = true;
        // Gone from the screen now; the context stays usable for the release.
        SDL_HideWindow(state.window.get());
        break;
      }
    }
  }
  if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
}

std::optional<WindowEvent> take_pending(WindowState& state) {
  if (state.pending.empty()) return std::nullopt;
  WindowEvent event = std::move(state.pending.front());
  state.pending.pop_front();
  return event;
}

}  // namespace

std::variant<Window, std::string> Window::create(const WindowSpec& spec) {
  auto state = std::make_unique<WindowState>();

  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT/SIGTERM are not close requests
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");  // the shell never captures the pointer
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // X alone shows the window here, and the input rules need its raw pointer events. Left
  // to choose, SDL goes on to its other drivers when no X display answers, down to
  // "offscreen": an invisible window that "succeeds".
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  install_x_failure_handlers(state->x_failures, spec.x11.on_refused_request,
                             spec.x11.on_connection_lost);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* detail = SDL_GetError();
    return display_open_error(detail != nullptr ? detail : "");
  }
  state->video.active = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "x11") {
    return std::string("SDL runs on the video driver \"") + (driver != nullptr ? driver : "") +
           "\", which shows no window here; only x11 does";
  }

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STEREO, 0);
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, spec.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, spec.samples > 0 ? spec.samples : 0);

  // SDL sizes are client sizes, so the drawable area is exactly what was asked for.
  state->window.reset(
      SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                       window_extent(spec.width), window_extent(spec.height),
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN));
  if (!state->window) {
    return sdl_error("cannot create the window with an accelerated " +
                     std::to_string(spec.samples) + "-sample OpenGL pixel format");
  }
  state->context.reset(SDL_GL_CreateContext(state->window.get()));
  if (!state->context) return sdl_error("cannot create the OpenGL context");
  if (SDL_GL_MakeCurrent(state->window.get(), state->context.get()) != 0) {
    return sdl_error("cannot make the OpenGL context current");
  }

  // The shell's own checks come between reading the context and its features: the
  // samples, then the swap interval.
  std::variant<gl::ReadyContext, std::string> set_up = gl::set_up_current_context(
      [](const char* name) { return SDL_GL_GetProcAddress(name); },
      [&](const gl::Functions& gl) -> std::optional<std::string> {
        if (std::optional<std::string> error = check_samples(gl, spec.samples)) return error;
        if (spec.vsync) return set_swap_interval(state->window.get());
        return std::nullopt;
      });
  if (auto* error = std::get_if<std::string>(&set_up)) return std::move(*error);
  const gl::ReadyContext& ready = std::get<gl::ReadyContext>(set_up);
  state->gl = ready.gl;
  state->reports_resets = ready.reports_resets;

  SDL_StartTextInput();
  state->x_window = x11_window_of(state->window.get());
  if (state->x_window != 0) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  if (std::optional<std::string> refusal = take_refused_request()) return *refusal;
  return Window(std::move(state));
}

Window::Window(std::unique_ptr<WindowState> state) : state_(std::move(state)) {}
Window::Window(Window&&) noexcept = default;
Window& Window::operator=(Window&&) noexcept = default;
Window::~Window() = default;

std::optional<WindowEvent> Window::poll() {
  if (!state_) return std::nullopt;
  SDL_Event event;
  while (state_->pending.empty() && !state_->closed && SDL_PollEvent(&event) == 1) {
    raise_refused_request();
    take(*state_, event);
  }
  raise_refused_request();
  return take_pending(*state_);
}

std::optional<WindowEvent> Window::wait() {
  if (!state_) return std::nullopt;
  SDL_Event event;
  // SDL_WaitEvent sleeps in the X connection's select until something arrives.
  while (state_->pending.empty() && !state_->closed) {
    const bool waited = SDL_WaitEvent(&event) == 1;
    raise_refused_request();
    if (!waited) break;  // the event source is broken
    take(*state_, event);
  }
  return take_pending(*state_);
}

std::optional<ClientSize> Window::client_size() const {
  if (!state_ || state_->closed) return std::nullopt;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(state_->window.get(), &width, &height);
  return ClientSize{static_cast<std::uint32_t>(width < 0 ? 0 : width),
                    static_cast<std::uint32_t>(height < 0 ? 0 : height)};
}

void Window::begin_frame() {
  if (!state_) return;
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(state_->window.get(), &width, &height);
  state_->gl.viewport(0, 0, width, height);
}

void Window::clear(float r, float g, float b, float a) {
  if (!state_) return;
  state_->gl.clear_color(r, g, b, a);
  state_->gl.clear(GL_COLOR_BUFFER_BIT);
}

std::optional<std::string> Window::present() {
  if (!state_) return std::string("the window is gone");
  if (state_->closed) return std::string("the window is gone");
  SDL_GL_SwapWindow(state_->window.get());
  raise_refused_request();
  return gl::check_presented_frame(state_->gl, state_->reports_resets);
}

void* Window::gl_proc_address(const char* name) const {
  return SDL_GL_GetProcAddress(name);
}

const gl::Functions& Window::gl() const {
  return state_->gl;
}

}  // namespace shell
