// The platform functions on Windows. So far only the stack trace: the rest of platform.h
// follows with the Windows build of the program.
#include <cstdio>
#include <optional>
#include <string_view>
#include <variant>

#include "base/lean_windows.h"
#include "src/main/platform.h"
#include "src/main/utf16.h"

namespace {

// The file name (no folder) of the module that holds `address`, and the module; none when
// the system does not tell it.
std::optional<std::string> module_file_name(void* address, HMODULE& module) {
  wchar_t path[MAX_PATH];
  if (address == nullptr || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                    GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                static_cast<LPCWSTR>(address), &module)) {
    return std::nullopt;
  }
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  // wchar_t is UTF-16 here.
  std::u16string_view name(reinterpret_cast<const char16_t*>(path), length);
  const std::size_t slash = name.find_last_of(u"\\/");
  if (slash != std::u16string_view::npos) name.remove_prefix(slash + 1);
  std::variant<std::string, LoneSurrogate> text = utf8_from_utf16(name);
  if (std::holds_alternative<LoneSurrogate>(text)) return std::nullopt;
  return std::get<std::string>(std::move(text));
}

}  // namespace

// No symbol names without a debug helper that reads our DWARF: each frame as module+offset,
// which addr2line resolves against the module's image base; a bare address where the
// module is not known.
std::vector<std::string> stack_trace() {
  void* frames[64];
  const USHORT depth = RtlCaptureStackBackTrace(0, 64, frames, nullptr);
  std::vector<std::string> lines;
  for (USHORT i = 0; i < depth; ++i) {
    char text[40];
    HMODULE module = nullptr;
    const std::optional<std::string> name = module_file_name(frames[i], module);
    if (!name) {
      std::snprintf(text, sizeof text, "%p", frames[i]);
      lines.emplace_back(text);
      continue;
    }
    std::snprintf(text, sizeof text, "+0x%llx",
                  static_cast<unsigned long long>(static_cast<const char*>(frames[i]) -
                                                  reinterpret_cast<const char*>(module)));
    lines.push_back(*name + text);
  }
  return lines;
}
