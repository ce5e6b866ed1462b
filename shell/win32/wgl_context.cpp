/*
 * Reads what the WGL driver offers and makes the real window's OpenGL context. `read_wgl_driver`
 * opens a throwaway window with a basic pixel format and a legacy context current, since WGL
 * extension entry points are looked up through a current context. Through that context it reads
 * the extension string, lets `choose_pixel_format` pick a format through two callbacks, and takes
 * `wglCreateContextAttribsARB` when it is listed. The probe is released before `read_wgl_driver`
 * returns. `make_wgl_context` then sets the chosen format on the real window, creates a context
 * (with the attribs function when present), makes it current and, on request, sets the swap
 * interval.
 */
#include "shell/win32/wgl_context.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "shell/win32/pixel_format.h"

namespace shell::win32 {
namespace {

const wchar_t probe_class_name[] = L"QuorvelWglProbe";

// The throwaway window, its DC and its context, released in reverse order. Its class has a
// procedure of its own: the real window's ends the program's message loop when destroyed.
struct ProbeWindow {
  HINSTANCE instance = nullptr;
  bool registered = false;
  HWND window = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;

  ProbeWindow() = default;
  ProbeWindow(const ProbeWindow&) = delete;
  ProbeWindow& operator=(const ProbeWindow&) = delete;
  // Undoes `open_probe` in reverse. Each member is set only after its step succeeds, so a probe
  // that failed halfway releases just what it got; the context is made non-current before it is
  // deleted.
  ~ProbeWindow() {
    if (context != nullptr) {
      wglMakeCurrent(nullptr, nullptr);
      wglDeleteContext(context);
    }
    if (dc != nullptr) ReleaseDC(window, dc);
    if (window != nullptr) DestroyWindow(window);
    if (registered) UnregisterClassW(probe_class_name, instance);
  }
};

template <typename Function>
Function wgl_function(const char* name) {
  // Casts the untyped address to the entry point's typedef; a missing function stays `nullptr`, so
  // callers test the result before calling it.
  return reinterpret_cast<Function>(wgl_proc_address(name));
}

// Returns the first failing call's message, or `nullopt` once a context is current on the probe's
// DC; on failure the fields set so far are left for `~ProbeWindow` to release.
std::optional<std::string> open_probe(ProbeWindow& probe, HINSTANCE instance) {
  probe.instance = instance;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_OWNDC;
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = instance;
  window_class.lpszClassName = probe_class_name;
  if (RegisterClassExW(&window_class) == 0) return system_error("RegisterClassExW");
  probe.registered = true;
  probe.window = CreateWindowExW(0, probe_class_name, L"", WS_OVERLAPPEDWINDOW, 0, 0, 1, 1, nullptr,
                                 nullptr, instance, nullptr);
  if (probe.window == nullptr) return system_error("CreateWindowExW");
  probe.dc = GetDC(probe.window);
  if (probe.dc == nullptr) return system_error("GetDC");

  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 24;
  wanted.cAlphaBits = 8;
  wanted.cDepthBits = 24;
  wanted.cStencilBits = 8;
  // `ChoosePixelFormat` answers the closest format it has, not one with exactly these bits; the
  // probe needs only some OpenGL-capable format to get a current context.
  const int format = ChoosePixelFormat(probe.dc, &wanted);
  if (format == 0) return system_error("ChoosePixelFormat");
  PIXELFORMATDESCRIPTOR described{};
  DescribePixelFormat(probe.dc, format, sizeof described, &described);
  // A window's pixel format can be set only once, so the probe needs a window of its own rather
  // than the real one.
  if (!SetPixelFormat(probe.dc, format, &described)) return system_error("SetPixelFormat");
  probe.context = wglCreateContext(probe.dc);
  if (probe.context == nullptr) return system_error("wglCreateContext");
  if (!wglMakeCurrent(probe.dc, probe.context)) return system_error("wglMakeCurrent");
  return std::nullopt;
}

}  // namespace

void* wgl_proc_address(const char* name) {
  PROC address = wglGetProcAddress(name);
  // Some drivers answer small numbers for "no such function".
  const auto value = reinterpret_cast<std::intptr_t>(address);
  // For example `nullptr` (0), 2 or -1 all count as missing.
  if (value >= -1 && value <= 3) {
    static const HMODULE library = GetModuleHandleW(L"opengl32.dll");
    address = library != nullptr ? GetProcAddress(library, name) : nullptr;
  }
  return reinterpret_cast<void*>(address);
}

// The probe lives until this returns, so every query below runs with its context current; only
// strings, a format number and a function pointer outlive it.
std::variant<WglDriver, std::string> read_wgl_driver(HINSTANCE instance) {
  ProbeWindow probe;
  if (std::optional<std::string> error = open_probe(probe, instance)) {
    return "cannot read the OpenGL driver's WGL extensions: " + *error;
  }
  WglDriver driver;
  // The ARB query, which takes the DC, is preferred; the EXT one is tried only when the ARB entry
  // point is missing. If neither exists or the call returns null, `extensions` stays empty.
  if (const auto arb =
          wgl_function<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB")) {
    if (const char* list = arb(probe.dc)) driver.extensions = list;
  } else if (const auto ext =
                 wgl_function<PFNWGLGETEXTENSIONSSTRINGEXTPROC>("wglGetExtensionsStringEXT")) {
    if (const char* list = ext()) driver.extensions = list;
  }

  const auto choose = wgl_function<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
  const auto attribute =
      wgl_function<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>("wglGetPixelFormatAttribivARB");
  PixelFormatQueries queries;
  queries.extensions = driver.extensions;
  // At most 256 matches for `pixel_format_attributes`. A driver reporting 300 still yields 256,
  // because `count` is clamped to the buffer.
  queries.matching_formats = [&]() -> std::optional<std::vector<int>> {
    if (choose == nullptr) return std::nullopt;
    std::vector<int> formats(256);
    UINT count = 0;
    if (!choose(probe.dc, pixel_format_attributes.data(), nullptr,
                static_cast<UINT>(formats.size()), formats.data(), &count)) {
      return std::nullopt;
    }
    formats.resize(std::min<std::size_t>(count, formats.size()));
    return formats;
  };
  // Reads the one attribute `wgl::samples` of a format; `nullopt` when the query function is
  // missing or fails.
  queries.samples_of = [&](int format) -> std::optional<int> {
    if (attribute == nullptr) return std::nullopt;
    const int name = wgl::samples;
    int value = 0;
    if (!attribute(probe.dc, format, 0, 1, &name, &value)) return std::nullopt;
    return value;
  };
  // Both callbacks capture `probe` and the entry points by reference, so `queries` must not be
  // used after this function returns.
  std::variant<int, std::string> chosen = choose_pixel_format(queries);
  if (auto* error = std::get_if<std::string>(&chosen)) return std::move(*error);
  driver.pixel_format = std::get<int>(chosen);

  // Looked up only when listed; otherwise `create_context_attribs` stays null and
  // `make_wgl_context` uses `wglCreateContext`.
  if (lists_extension(driver.extensions, "WGL_ARB_create_context")) {
    driver.create_context_attribs =
        wgl_function<PFNWGLCREATECONTEXTATTRIBSARBPROC>("wglCreateContextAttribsARB");
  }
  return driver;
}

// Leaves `other` all null, so its destructor releases nothing.
WglContext::WglContext(WglContext&& other) noexcept
    : window(std::exchange(other.window, nullptr)),
      dc(std::exchange(other.dc, nullptr)),
      context(std::exchange(other.context, nullptr)) {}

WglContext& WglContext::operator=(WglContext&& other) noexcept {
  if (this != &other) {
    // The old handles move into `gone`, whose destructor releases them when the block ends. A
    // self-move is skipped, since it would release the handles being kept.
    WglContext gone(std::move(*this));
    window = std::exchange(other.window, nullptr);
    dc = std::exchange(other.dc, nullptr);
    context = std::exchange(other.context, nullptr);
  }
  return *this;
}

WglContext::~WglContext() {
  if (context != nullptr) {
    // Unbinds only when this thread has this very context current; another current context is left
    // alone.
    if (wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
  }
  // The window itself is not destroyed here; only the DC taken by `make_wgl_context` is given
  // back.
  if (dc != nullptr) ReleaseDC(window, dc);
}

// Fills `made` step by step; an early return runs its destructor, which releases the DC or context
// got so far.
std::variant<WglContext, std::string> make_wgl_context(HWND window, const WglDriver& driver,
                                                       bool vsync) {
  WglContext made;
  made.window = window;
  made.dc = GetDC(window);
  if (made.dc == nullptr) return system_error("GetDC");
  PIXELFORMATDESCRIPTOR described{};
  if (DescribePixelFormat(made.dc, driver.pixel_format, sizeof described, &described) == 0) {
    return system_error("DescribePixelFormat");
  }
  if (!SetPixelFormat(made.dc, driver.pixel_format, &described)) {
    return system_error("SetPixelFormat");
  }

  if (driver.create_context_attribs != nullptr) {
    // No version asked: the newest that keeps the compatibility profile.
    std::array<int, 3> attributes{0, 0, 0};
    // The profile attribute is named only when its extension is listed; otherwise the
    // zero-terminated list stays empty and the driver's defaults apply.
    if (lists_extension(driver.extensions, "WGL_ARB_create_context_profile")) {
      attributes = {WGL_CONTEXT_PROFILE_MASK_ARB, WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, 0};
    }
    // The `nullptr` share context means this context shares objects with none.
    made.context = driver.create_context_attribs(made.dc, nullptr, attributes.data());
    if (made.context == nullptr) return system_error("wglCreateContextAttribsARB");
  } else {
    made.context = wglCreateContext(made.dc);
    if (made.context == nullptr) return system_error("wglCreateContext");
  }
  if (!wglMakeCurrent(made.dc, made.context)) return system_error("wglMakeCurrent");

  if (vsync) {
    // Looked up after `wglMakeCurrent`, since entry points come from the current context. A
    // missing function makes the callback report failure, and an error returned by
    // `set_swap_interval` aborts creation.
    const auto swap_interval = wgl_function<PFNWGLSWAPINTERVALEXTPROC>("wglSwapIntervalEXT");
    if (std::optional<std::string> error = set_swap_interval(driver.extensions, [&](int interval) {
          return swap_interval != nullptr && swap_interval(interval);
        })) {
      return std::move(*error);
    }
  }
  return made;
}

}  // namespace shell::win32
