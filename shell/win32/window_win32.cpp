// The window and its OpenGL context on Win32 and WGL.
//
// The native window lives on a thread of its own, which runs its message loop and hands
// the events to the main thread through a queue; the context is current on the main
// thread, which draws and presents. While the user drags the border, Windows holds the
// window's thread inside DefWindowProc's sizing loop; the resizes still reach the queue,
// so the main loop lays out and draws the new size as it goes.
#include <algorithm>
#include <climits>
#include <future>
#include <thread>
#include <utility>

#include "gl/context.h"
#include "gl/context_setup.h"
#include "gl/functions.h"
#include "shell/win32/event_queue.h"
#include "shell/win32/pixel_format.h"
#include "shell/win32/wgl_context.h"
#include "shell/win32/win32_api.h"
#include "shell/win32/win32_events.h"
#include "shell/window.h"

namespace shell {
namespace {

const wchar_t window_class_name[] = L"QuorvelWindow";
// Posted by the owner when it lets the window go.
constexpr UINT destroy_request = WM_APP + 1;
// Posted by the owner once the window's context is made.
constexpr UINT context_ready = WM_APP + 2;

// What the window's procedure works on. The window's thread alone touches `events`,
// `scratch` and the two flags; the queue is the one way to the main thread.
struct WindowShared {
  win32::EventQueue queue;
  win32::EventState events;
  std::vector<WindowEvent> scratch;
  // A close that comes while the main thread still makes the context waits for it: the
  // device context, the pixel format and the GL context need the native window.
  bool context_made = false;
  bool close_held = false;
};

void hand_over(WindowShared& shared, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  shared.scratch.clear();
  const win32::Translation translation = win32::translate_message(
      {message, static_cast<std::uint64_t>(wparam), static_cast<std::int64_t>(lparam)},
      shared.events, shared.scratch);
  if (message == WM_SIZE) {
    shared.queue.set_client_size({shared.events.client_width, shared.events.client_height});
  }
  for (WindowEvent& event : shared.scratch) shared.queue.push(std::move(event));
  if (translation.track_leave) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    TrackMouseEvent(&track);
  }
}

void hand_over_dropped_files(WindowShared& shared, HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, i, path.data(), length + 1);
    path.resize(copied);
    shared.queue.push(FileDropped{win32::utf8_from_wide(path)});
  }
  DragFinish(drop);
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* shared = reinterpret_cast<WindowShared*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (shared == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // never erased: the window shows nothing of its own before the first frame
    case WM_PAINT: {
      // Frames come from the main thread; this only tells the system the area is done.
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      if (!shared->context_made) {
        shared->close_held = true;
        return 0;
      }
      DestroyWindow(window);
      return 0;
    case context_ready:
      shared->context_made = true;
      if (shared->close_held) DestroyWindow(window);
      return 0;
    case destroy_request:
      DestroyWindow(window);
      return 0;
    case WM_DROPFILES:
      hand_over_dropped_files(*shared, reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_DESTROY:
      hand_over(*shared, window, message, wparam, lparam);  // the close request
      PostQuitMessage(0);
      return 0;
    default:
      hand_over(*shared, window, message, wparam, lparam);
      // Also for the keys: Alt+F4 and the system menu live there.
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

int extent(LONG low, LONG high) {
  const long long size = static_cast<long long>(high) - low;
  return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

LONG clamped(std::uint32_t pixels) {
  return pixels > static_cast<std::uint32_t>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<LONG>(pixels);
}

// Runs on the window's thread: makes the window, says so through `created`, then serves
// its messages until it is destroyed.
void run_window_thread(HINSTANCE instance, std::wstring title, std::uint32_t width,
                       std::uint32_t height, WindowShared* shared,
                       std::promise<std::variant<HWND, std::string>> created) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_OWNDC;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = nullptr;
  window_class.lpszClassName = window_class_name;
  // A second window of the process finds the class there already.
  const bool registered = RegisterClassExW(&window_class) != 0;
  if (!registered && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    created.set_value(win32::system_error("RegisterClassExW"));
    shared->queue.end();
    return;
  }

  // The outer size that leaves exactly the asked-for client area inside the frame.
  constexpr DWORD style = WS_OVERLAPPEDWINDOW;
  RECT outer{0, 0, clamped(width), clamped(height)};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  HWND window =
      CreateWindowExW(0, window_class_name, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                      extent(outer.left, outer.right), extent(outer.top, outer.bottom), nullptr,
                      nullptr, instance, shared);
  if (window == nullptr) {
    created.set_value(win32::system_error("CreateWindowExW"));
    if (registered) UnregisterClassW(window_class_name, instance);
    shared->queue.end();
    return;
  }
  ShowWindow(window, SW_SHOW);
  DragAcceptFiles(window, TRUE);
  created.set_value(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);  // WM_CHAR from the keys
    DispatchMessageW(&message);
  }
  if (registered) UnregisterClassW(window_class_name, instance);
  shared->queue.end();
}

// The window's thread; when this goes, the window is destroyed and the thread joined.
struct WindowThread {
  std::thread thread;
  HWND window = nullptr;

  WindowThread() = default;
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;
  ~WindowThread() {
    if (!thread.joinable()) return;
    // Fails harmlessly when the window is already gone and its thread ending.
    if (window != nullptr) PostMessageW(window, destroy_request, 0, 0);
    thread.join();
  }
};

}  // namespace

// Declared in the order of creation, so destruction releases the context, then the window
// with its thread, then what the window's procedure worked on.
struct WindowState {
  WindowShared shared;
  WindowThread thread;
  win32::WglContext context;
  gl::Functions gl;
  bool reports_resets = false;  // glGetGraphicsResetStatus is there to call
};

std::variant<Window, std::string> Window::create(const WindowSpec& spec) {
  if (spec.samples != required_samples) {
    return "the window's pixel format has " + std::to_string(required_samples) + " samples, not " +
           std::to_string(spec.samples);
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  std::variant<win32::WglDriver, std::string> driver = win32::read_wgl_driver(instance);
  if (auto* error = std::get_if<std::string>(&driver)) return std::move(*error);

  auto state = std::make_unique<WindowState>();
  std::promise<std::variant<HWND, std::string>> created;
  std::future<std::variant<HWND, std::string>> window = created.get_future();
  state->thread.thread = std::thread(run_window_thread, instance, win32::wide_from_utf8(spec.title),
                                     spec.width, spec.height, &state->shared, std::move(created));
  std::variant<HWND, std::string> made = window.get();
  if (auto* error = std::get_if<std::string>(&made)) return std::move(*error);
  state->thread.window = std::get<HWND>(made);

  std::variant<win32::WglContext, std::string> context =
      win32::make_wgl_context(state->thread.window, std::get<win32::WglDriver>(driver), spec.vsync);
  if (auto* error = std::get_if<std::string>(&context)) return std::move(*error);
  state->context = std::get<win32::WglContext>(std::move(context));

  std::variant<gl::ReadyContext, std::string> set_up =
      gl::set_up_current_context(win32::wgl_proc_address);
  if (auto* error = std::get_if<std::string>(&set_up)) return std::move(*error);
  const gl::ReadyContext& ready = std::get<gl::ReadyContext>(set_up);
  state->gl = ready.gl;
  state->reports_resets = ready.reports_resets;
  // From here on a close destroys the native window at once; one held back goes now.
  if (!PostMessageW(state->thread.window, context_ready, 0, 0)) {
    return win32::system_error("PostMessageW");
  }
  return Window(std::move(state));
}

Window::Window(std::unique_ptr<WindowState> state) : state_(std::move(state)) {}
Window::Window(Window&&) noexcept = default;
Window& Window::operator=(Window&&) noexcept = default;
Window::~Window() = default;

std::optional<WindowEvent> Window::poll() {
  if (!state_) return std::nullopt;
  return state_->shared.queue.poll();
}

std::optional<WindowEvent> Window::wait() {
  if (!state_) return std::nullopt;
  return state_->shared.queue.wait();
}

std::optional<ClientSize> Window::client_size() const {
  if (!state_) return std::nullopt;
  return state_->shared.queue.client_size();
}

void Window::begin_frame() {
  if (!state_) return;
  if (const std::optional<ClientSize> size = state_->shared.queue.client_size()) {
    state_->gl.viewport(0, 0, static_cast<GLsizei>(std::min<std::uint32_t>(size->width, INT_MAX)),
                        static_cast<GLsizei>(std::min<std::uint32_t>(size->height, INT_MAX)));
  }
}

void Window::clear(float r, float g, float b, float a) {
  if (!state_) return;
  state_->gl.clear_color(r, g, b, a);
  state_->gl.clear(GL_COLOR_BUFFER_BIT);
}

std::optional<std::string> Window::present() {
  if (!state_ || state_->shared.queue.close_taken()) return std::string("the window is gone");
  if (!SwapBuffers(state_->context.dc)) {
    // Closed by the user while this frame was drawn: the close request is on its way and
    // ends the loop; the frame just never shows.
    if (state_->shared.queue.destroyed()) return std::nullopt;
    return win32::system_error("SwapBuffers");
  }
  return gl::check_presented_frame(state_->gl, state_->reports_resets);
}

void* Window::gl_proc_address(const char* name) const {
  return win32::wgl_proc_address(name);
}

const gl::Functions& Window::gl() const {
  return state_->gl;
}

}  // namespace shell
