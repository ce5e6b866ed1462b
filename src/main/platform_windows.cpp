// The platform functions on Windows. So far only the stack trace: the rest of platform.h
// follows with the Windows build of the program.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <string_view>

#include "src/main/platform.h"

namespace {

// The system's converter; invalid input becomes U+FFFD.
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

}  // namespace

// No symbol names without a debug helper that reads our DWARF: each frame as module+offset,
// which addr2line resolves against the module's image base.
std::vector<std::string> stack_trace() {
  void* frames[64];
  const USHORT depth = RtlCaptureStackBackTrace(0, 64, frames, nullptr);
  std::vector<std::string> lines;
  for (USHORT i = 0; i < depth; ++i) {
    char text[40];
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH];
    DWORD length = 0;
    if (frames[i] != nullptr && GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                   static_cast<LPCWSTR>(frames[i]), &module)) {
      length = GetModuleFileNameW(module, path, MAX_PATH);
    }
    if (length == 0 || length >= MAX_PATH) {
      std::snprintf(text, sizeof text, "%p", frames[i]);
      lines.emplace_back(text);
      continue;
    }
    std::wstring_view name(path, length);
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring_view::npos) name.remove_prefix(slash + 1);
    std::snprintf(text, sizeof text, "+0x%llx",
                  static_cast<unsigned long long>(static_cast<const char*>(frames[i]) -
                                                  reinterpret_cast<const char*>(module)));
    lines.push_back(utf8_from_wide(name) + text);
  }
  return lines;
}
