// The platform functions on Windows (Win32, as mingw-w64 builds it). Standard output and
// standard error are written with WriteFile or WriteConsoleW only: the C runtime's streams
// would turn every LF into CR LF.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <string_view>
#include <variant>

#include "base/lean_windows.h"
#include "src/main/console_chunks.h"
#include "src/main/platform.h"
#include "src/main/system_error.h"
#include "src/main/utf16.h"
#include "src/main/windows_command_line.h"

namespace {

// wchar_t is UTF-16 on Windows.
std::u16string_view utf16_view(const wchar_t* text, std::size_t length) {
  return {reinterpret_cast<const char16_t*>(text), length};
}
std::wstring wide_from_utf8(std::string_view text) {
  const std::u16string wide = utf16_from_utf8(text);
  return std::wstring(wide.begin(), wide.end());
}
// None when the system's text holds a lone surrogate.
std::optional<std::string> utf8_from_wide(std::u16string_view text) {
  std::variant<std::string, LoneSurrogate> converted = utf8_from_utf16(text);
  if (std::holds_alternative<LoneSurrogate>(converted)) return std::nullopt;
  return std::get<std::string>(std::move(converted));
}

// Closes a handle on every way out.
struct OwnedHandle {
  HANDLE handle;
  explicit OwnedHandle(HANDLE h) : handle(h) {}
  ~OwnedHandle() {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
};

// Ends a folder listing on every way out.
struct FindHandle {
  HANDLE handle;
  explicit FindHandle(HANDLE h) : handle(h) {}
  ~FindHandle() { FindClose(handle); }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
};

bool is_missing(HANDLE handle) {
  return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

// ---- The thread's name

// Since Windows 10 1607 only, so looked up at run time.
using SetThreadDescriptionFn = HRESULT(WINAPI*)(HANDLE, PCWSTR);
using GetThreadDescriptionFn = HRESULT(WINAPI*)(HANDLE, PWSTR*);

template <typename Function>
Function kernel32_function(const char* name) {
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (kernel32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(kernel32, name)));
}

// The thread that name_main_thread named, for systems that keep no thread names: its
// name is "main" wherever the system cannot tell it. 0 while no thread was named.
std::atomic<DWORD> named_main_thread{0};

// ---- The sleep

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803), which mingw's headers lack.
constexpr DWORD high_resolution_timer = 0x00000002;

// A timer that keeps sub-millisecond time, made once; none where the system refuses the
// flag, and then the whole process runs at a 1 ms timer tick instead of the default 15.6 ms.
HANDLE sleep_timer() {
  static const HANDLE timer = [] {
    HANDLE made = CreateWaitableTimerExW(nullptr, nullptr, high_resolution_timer, TIMER_ALL_ACCESS);
    if (made != nullptr) return made;
    using TimeBeginPeriodFn = UINT(WINAPI*)(UINT);
    if (const HMODULE winmm = LoadLibraryW(L"winmm.dll")) {
      const auto begin_period = reinterpret_cast<TimeBeginPeriodFn>(
          reinterpret_cast<void*>(GetProcAddress(winmm, "timeBeginPeriod")));
      if (begin_period != nullptr) begin_period(1);  // for the program's life
    }
    return HANDLE{nullptr};
  }();
  return timer;
}

// ---- Files

std::string file_kind(DWORD type) {
  switch (type) {
    case FILE_TYPE_CHAR:
      return "a character device";
    case FILE_TYPE_PIPE:
      return "a named pipe";
    default:
      return "a file of an unknown kind";
  }
}

FileReadError system_failure(FileReadError::Kind kind) {
  return FileReadError{kind, system_error_text(static_cast<int>(GetLastError())), 0};
}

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
  std::u16string_view name = utf16_view(path, length);
  const std::size_t slash = name.find_last_of(u"\\/");
  if (slash != std::u16string_view::npos) name.remove_prefix(slash + 1);
  return utf8_from_wide(name);
}

}  // namespace

// Nothing takes the place of a missing standard handle on Windows, so there is nothing to
// fill in; a missing standard output only makes its lines go nowhere.
StandardStreams prepare_standard_streams() {
  StandardStreams streams;
  streams.output_open = !is_missing(GetStdHandle(STD_OUTPUT_HANDLE));
  return streams;
}

// A write to a pipe without a reader fails with an error; there is no signal to ignore.
void ignore_broken_pipes() {}

void name_main_thread() {
  named_main_thread = GetCurrentThreadId();
  if (const auto set = kernel32_function<SetThreadDescriptionFn>("SetThreadDescription")) {
    set(GetCurrentThread(), L"main");
  }
}

std::string current_thread_name() {
  if (const auto get = kernel32_function<GetThreadDescriptionFn>("GetThreadDescription")) {
    PWSTR description = nullptr;
    if (SUCCEEDED(get(GetCurrentThread(), &description)) && description != nullptr) {
      std::optional<std::string> name =
          utf8_from_wide(utf16_view(description, wcslen(description)));
      LocalFree(description);
      if (name && !name->empty()) return *name;
    }
  }
  return named_main_thread == GetCurrentThreadId() ? "main" : "";
}

std::variant<std::vector<std::string>, std::string> command_line(int, const char* const*) {
  const wchar_t* line = GetCommandLineW();
  const std::u16string_view text =
      line == nullptr ? std::u16string_view() : utf16_view(line, wcslen(line));
  std::variant<std::vector<std::string>, InvalidArgument> arguments =
      utf8_arguments(split_command_line(text));
  if (const auto* invalid = std::get_if<InvalidArgument>(&arguments)) return describe(*invalid);
  return std::get<std::vector<std::string>>(std::move(arguments));
}

std::string program_file() {
  // Long paths do not fit MAX_PATH: grow until the whole path fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      return utf8_from_wide(utf16_view(path.data(), length)).value_or(std::string());
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

WriteOutcome write_descriptor(int fd, const char* data, std::size_t size) {
  const HANDLE handle = GetStdHandle(fd == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  // No such stream: its bytes go nowhere, as they would to the null device.
  if (is_missing(handle)) return WriteOutcome{size, 0};
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    // A console shows UTF-16: one chunk of at most 4096 bytes of our text per call.
    const ConsoleChunk chunk = next_console_chunk(std::string_view(data, size));
    const auto* units = reinterpret_cast<const wchar_t*>(chunk.text.data());
    std::size_t done = 0;
    while (done < chunk.text.size()) {
      DWORD written = 0;
      if (!WriteConsoleW(handle, units + done, static_cast<DWORD>(chunk.text.size() - done),
                         &written, nullptr)) {
        return WriteOutcome{0, static_cast<int>(GetLastError())};
      }
      if (written == 0) return WriteOutcome{0, 0};
      done += written;
    }
    return WriteOutcome{chunk.bytes, 0};
  }
  // A file or a pipe takes the bytes as they are. Windows' codes never mean EINTR's "try
  // again": a failed WriteFile on an open handle does not give code 4.
  DWORD written = 0;
  const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!WriteFile(handle, data, asked, &written, nullptr)) {
    const DWORD error = GetLastError();
    // A handle value that names nothing open (passed on after it was closed; Wine's for a
    // closed descriptor) is no stream either.
    if (error == ERROR_INVALID_HANDLE) return WriteOutcome{size, 0};
    return WriteOutcome{0, static_cast<int>(error)};
  }
  return WriteOutcome{written, 0};
}

std::string system_error_text(int code) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::u16string_view text;
  if (length > 0 && message != nullptr) text = utf16_view(message, length);
  // Windows ends its texts with a full stop, kept, and CR LF, dropped.
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) {
    text.remove_suffix(1);
  }
  std::optional<std::string> utf8 = text.empty() ? std::nullopt : utf8_from_wide(text);
  if (message != nullptr) LocalFree(message);
  return with_os_error_code(utf8 ? *utf8 : "Unknown error", code);
}

std::variant<std::vector<std::uint8_t>, FileReadError> read_regular_file(const std::string& path,
                                                                         std::uint64_t size_limit) {
  // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it is told apart from a file that
  // cannot be opened; a named pipe opens at once or fails, it never waits.
  const OwnedHandle file{CreateFileW(wide_from_utf8(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) return system_failure(FileReadError::Kind::cannot_open);
  const DWORD type = GetFileType(file.handle);
  if (type != FILE_TYPE_DISK) {
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
      return system_failure(FileReadError::Kind::cannot_read);
    }
    return FileReadError{FileReadError::Kind::not_regular, file_kind(type), 0};
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.handle, &information)) {
    return system_failure(FileReadError::Kind::cannot_read);
  }
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return FileReadError{FileReadError::Kind::not_regular, "a directory", 0};
  }
  const std::uint64_t size =
      (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
  if (size > size_limit) return FileReadError{FileReadError::Kind::too_big, {}, size};
  // One buffer of the size seen now.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1u << 30));
    DWORD count = 0;
    if (!ReadFile(file.handle, bytes.data() + filled, asked, &count, nullptr)) {
      return system_failure(FileReadError::Kind::cannot_read);
    }
    if (count == 0) break;
    filled += count;
  }
  bytes.resize(filled);
  return bytes;
}

// The folder functions call the system itself: the C runtime's, behind std::filesystem,
// would give its own errno texts and numbers in place of the system's.

std::variant<std::vector<std::string>, FolderListError> list_folder(const std::string& folder) {
  std::wstring pattern = wide_from_utf8(folder);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  std::vector<std::string> names;
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A folder with no entries at all, not even "." (the root of an empty drive).
    if (error == ERROR_FILE_NOT_FOUND) return names;
    return FolderListError{false, system_error_text(static_cast<int>(error))};
  }
  const FindHandle open_search{search};
  for (;;) {
    const std::u16string_view name = utf16_view(entry.cFileName, wcslen(entry.cFileName));
    if (name != u"." && name != u"..") {
      if (std::optional<std::string> utf8 = utf8_from_wide(name)) names.push_back(*std::move(utf8));
    }
    if (!FindNextFileW(search, &entry)) break;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_NO_MORE_FILES) {
    return FolderListError{true, system_error_text(static_cast<int>(error))};
  }
  return names;
}

std::variant<bool, PathError> is_folder(const std::string& path) {
  const std::wstring wide = wide_from_utf8(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return PathError{system_error_text(static_cast<int>(GetLastError()))};
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  // A link: what it leads to, which opening follows to.
  const OwnedHandle target{
      CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  BY_HANDLE_FILE_INFORMATION information{};
  if (target.handle == INVALID_HANDLE_VALUE ||
      !GetFileInformationByHandle(target.handle, &information)) {
    return PathError{system_error_text(static_cast<int>(GetLastError()))};
  }
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::variant<std::string, PathError> current_directory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // The length without the terminator when it fits, the size needed with it otherwise.
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
    if (length == 0) return PathError{system_error_text(static_cast<int>(GetLastError()))};
    if (length < path.size()) {
      std::optional<std::string> utf8 = utf8_from_wide(utf16_view(path.data(), length));
      if (!utf8) return PathError{"its name is not valid UTF-16"};
      return *std::move(utf8);
    }
    path.resize(length);
  }
}

void sleep_milliseconds(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) return;
  if (const HANDLE timer = sleep_timer()) {
    // Relative due time, in units of 100 ns.
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>(duration.count()) * 10000;
    if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
      WaitForSingleObject(timer, INFINITE);
      return;
    }
  }
  Sleep(
      static_cast<DWORD>(std::min<std::chrono::milliseconds::rep>(duration.count(), INFINITE - 1)));
}

// GCC's C++ throw on Windows raises the SEH exception 0x20474343 ("GCC"), which a debugger
// can stop at when it is first raised, before anything unwinds. WinDbg is Microsoft's own
// free debugger; the frames it shows resolve as the stack trace's do.
std::string_view stack_trace_hint() {
  return "for a stack trace, start the program under WinDbg, type `sxe 20474343` (the C++ throw "
         "of this program) and `g`, then `k` where it stops";
}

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
