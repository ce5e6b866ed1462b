// Starts a program with a command line that no Linux argument list can carry, and with
// standard handles the process may lack, then ends with the program's exit status:
//   quorvel_launch [--no-stdout] [--no-stderr] <program> <command line>
// In the command line \uXXXX stands for that UTF-16 code unit (so \uD800 is a lone
// surrogate) and \\ for a backslash. The program goes when the launcher goes (a job object),
// so killing the launcher from a test leaves nothing behind.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/lean_windows.h"
#include "src/main/platform.h"
#include "src/main/utf16.h"

namespace {

// The command line with its escapes turned into code units; none when an escape is broken.
std::optional<std::wstring> unescaped(std::string_view text) {
  const std::u16string units = utf16_from_utf8(text);
  std::wstring out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] != u'\\' || i + 1 == units.size()) {
      out += static_cast<wchar_t>(units[i]);
      continue;
    }
    if (units[i + 1] == u'\\') {
      out += L'\\';
      ++i;
    } else if (units[i + 1] == u'u' && i + 5 < units.size()) {
      const std::string hex(units.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                            units.begin() + static_cast<std::ptrdiff_t>(i) + 6);
      char* end = nullptr;
      const unsigned long unit = std::strtoul(hex.c_str(), &end, 16);
      if (end != hex.c_str() + 4) return std::nullopt;
      out += static_cast<wchar_t>(unit);
      i += 5;
    } else {
      out += L'\\';
    }
  }
  return out;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "quorvel_launch: %s\n", message.c_str());
  return 125;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = command_line(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) return fail(*error);
  const std::vector<std::string>& arguments = std::get<std::vector<std::string>>(parsed);
  bool with_stdout = true;
  bool with_stderr = true;
  std::size_t next = 1;
  for (; next < arguments.size() && arguments[next].rfind("--", 0) == 0; ++next) {
    if (arguments[next] == "--no-stdout") {
      with_stdout = false;
    } else if (arguments[next] == "--no-stderr") {
      with_stderr = false;
    } else {
      return fail("unknown option " + arguments[next]);
    }
  }
  if (arguments.size() != next + 2) {
    return fail("usage: quorvel_launch [--no-stdout] [--no-stderr] <program> <command line>");
  }
  const std::u16string program16 = utf16_from_utf8(arguments[next]);
  const std::wstring program(program16.begin(), program16.end());
  std::optional<std::wstring> line = unescaped(arguments[next + 1]);
  if (!line) return fail("a broken \\u escape in the command line");

  // Killed with the launcher: the job goes with its last handle.
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job != nullptr) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = with_stdout ? GetStdHandle(STD_OUTPUT_HANDLE) : nullptr;
  startup.hStdError = with_stderr ? GetStdHandle(STD_ERROR_HANDLE) : nullptr;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line->data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &process)) {
    return fail("CreateProcessW: " + system_error_text(static_cast<int>(GetLastError())));
  }
  if (job != nullptr) AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 125;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}
