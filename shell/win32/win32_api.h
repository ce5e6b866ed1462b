#pragma once
// The Windows headers as the Win32 shell uses them, and the small helpers its files share.
#include "base/lean_windows.h"
// After windows.h, which it needs:
#include <shellapi.h>

#include <string>
#include <string_view>

namespace shell::win32 {

// The system's own converters; invalid input becomes U+FFFD.
std::wstring wide_from_utf8(std::string_view text);
std::string utf8_from_wide(std::wstring_view text);

// "<what> failed: <the system's text> (error <code>)".
std::string system_error(std::string_view what, DWORD code = GetLastError());

}  // namespace shell::win32
