/*
 * Converts between UTF-8 and UTF-16 with the system converters and turns a Win32 error code into a
 * readable message. Each conversion first asks for the needed length, then converts into a string
 * of exactly that size.
 */
#include "shell/win32/win32_api.h"

namespace shell::win32 {

std::wstring wide_from_utf8(std::string_view text) {
  // Returns early because the system converters fail on a zero length. If sizing fails, the result
  // is an empty string rather than an error.
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), size);
  return out;
}

std::string utf8_from_wide(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
  }
  return out;
}

// `FormatMessageW` allocates the text itself, which `LocalFree` releases. Trailing newlines,
// blanks and full stops are stripped so the text reads inline. When the code has no system text,
// only the number follows, as in "GetDC failed (error N)".
std::string system_error(std::string_view what, DWORD code) {
  std::string text(what);
  text += " failed";
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  if (length > 0 && message != nullptr) {
    std::wstring_view view(message, length);
    while (!view.empty() && (view.back() == L'\n' || view.back() == L'\r' || view.back() == L' ' ||
                             view.back() == L'.')) {
      view.remove_suffix(1);
    }
    text += ": ";
    text += utf8_from_wide(view);
  }
  if (message != nullptr) LocalFree(message);
  text += " (error " + std::to_string(code) + ")";
  return text;
}

}  // namespace shell::win32
