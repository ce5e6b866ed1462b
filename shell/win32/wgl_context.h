#pragma once
// The window's OpenGL side under WGL: the driver's extensions, read through a window and a
// context made only for that; the pixel format; the context; the swap interval.
#include <GL/gl.h>
#include <GL/wglext.h>

#include <string>
#include <variant>

#include "shell/win32/win32_api.h"

namespace shell::win32 {

// What the driver offers, and the pixel format chosen from it.
struct WglDriver {
  std::string extensions;  // WGL extension names, separated by blanks
  int pixel_format = 0;
  PFNWGLCREATECONTEXTATTRIBSARBPROC create_context_attribs = nullptr;
};

// Reads the driver with a throwaway window of a class of its own, and chooses the pixel
// format there; the error when the driver has none as required (there is no fallback).
std::variant<WglDriver, std::string> read_wgl_driver(HINSTANCE instance);

// A window's context, current on the thread that made it; released when this goes.
struct WglContext {
  HWND window = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;

  WglContext() = default;
  WglContext(WglContext&& other) noexcept;
  WglContext& operator=(WglContext&& other) noexcept;
  ~WglContext();
};

// Sets the chosen pixel format on `window`, makes a compatibility-profile context current
// on this thread and, when `vsync`, sets the swap interval as the driver allows.
std::variant<WglContext, std::string> make_wgl_context(HWND window, const WglDriver& driver,
                                                       bool vsync);

// A GL or WGL entry point of the current context; GL 1.1's come from opengl32.dll itself.
void* wgl_proc_address(const char* name);

}  // namespace shell::win32
