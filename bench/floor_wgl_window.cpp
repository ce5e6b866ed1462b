// The bare floor of the Windows build for start-up and idle costs: a 340 x 100 Win32 window
// with the shell's own WGL choice (the same 4-sample pixel format, context and swap
// interval), cleared once to grey, presented once, then idle in GetMessage until it is
// closed. Unlike the shell it serves the window on the main thread: no queue, no second
// thread.
#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <variant>

#include "shell/win32/wgl_context.h"
#include "shell/win32/win32_api.h"

namespace {

LRESULT CALLBACK floor_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // as the calculator: nothing shows before the first frame
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

int fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace

int main() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  std::variant<shell::win32::WglDriver, std::string> driver =
      shell::win32::read_wgl_driver(instance);
  if (auto* error = std::get_if<std::string>(&driver)) return fail(*error);

  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_OWNDC;
  window_class.lpfnWndProc = floor_procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = L"QuorvelFloor";
  if (RegisterClassExW(&window_class) == 0) return fail("RegisterClassExW failed");
  RECT outer{0, 0, 340, 100};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND window = CreateWindowExW(0, L"QuorvelFloor", L"quorvel_floor_wgl", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return fail("CreateWindowExW failed");
  ShowWindow(window, SW_SHOW);

  std::variant<shell::win32::WglContext, std::string> context = shell::win32::make_wgl_context(
      window, std::get<shell::win32::WglDriver>(driver), /*vsync=*/true);
  if (auto* error = std::get_if<std::string>(&context)) return fail(*error);
  // Not black: the start-up probe waits for the first frame to show.
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SwapBuffers(std::get<shell::win32::WglContext>(context).dc);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
