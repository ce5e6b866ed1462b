// The Windows platform functions on the real system, run under Wine: what reaches a file, a
// pipe without a reader and a missing standard handle; the system's error texts; the
// command line as a started process sees it; the font read; the assets search through
// folders with non-ASCII names; the thread's name and the stack trace.
#include "src/main/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "base/lean_windows.h"
#include "src/main/assets_search.h"
#include "src/main/fatal.h"
#include "src/main/line_writer.h"
#include "src/main/startup.h"

namespace {

namespace fs = std::filesystem;

// The child's side of the command-line tests: prints what start-up makes of its own
// command line, one argument per line, or ends as the program does on a bad argument.
constexpr wchar_t show_command_line[] = L"QUORVEL_SHOW_COMMAND_LINE";

// Returns the path's UTF-8 spelling as plain bytes, so folders with non-ASCII names can be handed
// to the platform functions, which take std::string.
std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
// Reads the bytes as UTF-8 through std::u8string, so a name like "déjà" is not read in the narrow
// code page.
fs::path from_utf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string read_file(const fs::path& path) {
  // Opened in binary mode so CR LF pairs and Ctrl-Z bytes come back exactly as written, which the
  // byte-for-byte comparisons below depend on.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const fs::path& path, std::string_view bytes) {
  // Creates any missing parent folders first, so a deep path such as fonts/NotoSans/... can be
  // written in one call.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed with what it holds.
struct TempDir {
  fs::path path;
  TempDir() {
    // The process id and a per-process counter keep two test processes, and two TempDirs in one
    // process, from sharing a folder.
    path = fs::temp_directory_path() /
           ("quorvel-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++));
    fs::create_directories(path);
  }
  ~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails, for instance
    // while a handle into the folder is still open.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  // Copying is deleted because two copies would both remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  static inline int counter = 0;
};

// One of the process's standard handles replaced while this lives.
struct StandardHandle {
  DWORD which;
  HANDLE saved;
  // The current handle is saved in the member initialiser, before it is replaced; nested
  // StandardHandles are destroyed in reverse order, so each restores what its predecessor
  // installed.
  StandardHandle(DWORD stream, HANDLE replacement) : which(stream), saved(GetStdHandle(stream)) {
    SetStdHandle(which, replacement);
  }
  ~StandardHandle() { SetStdHandle(which, saved); }
  StandardHandle(const StandardHandle&) = delete;
  StandardHandle& operator=(const StandardHandle&) = delete;
};

HANDLE new_file(const fs::path& path, bool inheritable = false) {
  // An inheritable handle is what lets run_child hand these files to a child started with handle
  // inheritance on; CREATE_ALWAYS truncates an existing file, and failure gives
  // INVALID_HANDLE_VALUE, which callers assert against.
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, inheritable ? TRUE : FALSE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &security, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(StandardOutput, FileGetsTheLinesBytesUnchanged) {
  TempDir dir;
  const fs::path out = dir.path / "out.txt";
  const HANDLE file = new_file(out);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    // The redirection ends with this block, so the file is no longer standard output when it is
    // closed and read below.
    const StandardHandle redirected(STD_OUTPUT_HANDLE, file);
    LineWriter writer{descriptor_write(1)};
    write_line(writer, {"sin_deg( ", "30.00000", " ) = ", "0.50000", "\n"});
    write_line(writer, {"TextBox \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"\n"});
    // "a\r\nb\n" checks that a raw write neither adds a CR before the lone LF nor drops the
    // existing one.
    const WriteOutcome raw = write_descriptor(1, "a\r\nb\n", 5);
    EXPECT_EQ(raw.written, 5u);
    EXPECT_EQ(raw.error, 0);
  }
  CloseHandle(file);
  EXPECT_EQ(read_file(out),
            "sin_deg( 30.00000 ) = 0.50000\n"
            "TextBox \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"\n"
            "a\r\nb\n");
}

TEST(StandardOutput, FatalReportReachesAFileWithoutCarriageReturns) {
  // The report names the calling thread, so the main thread is named before the expected "thread
  // 'main'" prefix is checked.
  name_main_thread();
  TempDir dir;
  const fs::path err = dir.path / "err.txt";
  const HANDLE file = new_file(err);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    const StandardHandle redirected(STD_ERROR_HANDLE, file);
    write_fatal_report("failed printing to stdout: The pipe is being closed. (os error 232)");
  }
  CloseHandle(file);
  const std::string report = read_file(err);
  EXPECT_EQ(report.rfind("thread 'main' stopped at tests/wine/platform_test.cpp:", 0), 0u)
      << report;
  EXPECT_NE(report.find(": failed printing to stdout: The pipe is being closed. (os error 232)\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find('\r'), std::string::npos) << report;
  // Exactly two lines: the stop line ending in the message, and the note line that the next test
  // checks.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2);
}

// The exception codes raised in this process while one is installed.
std::vector<DWORD> raised_codes;
LONG CALLBACK note_raised(EXCEPTION_POINTERS* exception) {
  raised_codes.push_back(exception->ExceptionRecord->ExceptionCode);
  // Continuing the search leaves the exception to its usual handling, so the C++ catch inside
  // EXPECT_THROW still receives it; the handler only records the code.
  return EXCEPTION_CONTINUE_SEARCH;
}

TEST(FatalReport, HintNamesAWindowsDebuggerAndTheExceptionItStopsAt) {
  name_main_thread();
  TempDir dir;
  const fs::path err = dir.path / "err.txt";
  const HANDLE file = new_file(err);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  raised_codes.clear();
  {
    const StandardHandle redirected(STD_ERROR_HANDLE, file);
    // A first argument of 1 puts this handler at the front of the list, so it sees the exception
    // before any other vectored handler.
    void* const handler = AddVectoredExceptionHandler(1, note_raised);
    EXPECT_THROW(fatal("no pixel format"), FatalError);
    RemoveVectoredExceptionHandler(handler);
  }
  CloseHandle(file);
  const std::string report = read_file(err);
  // Everything after the first newline is the hint line.
  const std::string hint = report.substr(report.find('\n') + 1);
  EXPECT_EQ(hint, "note: " + std::string(stack_trace_hint()) + "\n");
  EXPECT_NE(hint.find("WinDbg"), std::string::npos) << hint;
  EXPECT_EQ(hint.find("gdb"), std::string::npos) << hint;
  // The exception that the hint has the debugger stop at is the one the throw raises.
  EXPECT_NE(hint.find("`sxe 20474343`"), std::string::npos) << hint;
  EXPECT_NE(std::find(raised_codes.begin(), raised_codes.end(), DWORD{0x20474343}),
            raised_codes.end());
}

TEST(StandardOutput, PipeWithoutReaderFailsAndTheNextLineIsFatal) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  // Closing the read end leaves a pipe that nobody reads, so writes to the write end fail.
  CloseHandle(read_end);
  TempDir dir;
  const fs::path err = dir.path / "err.txt";
  const HANDLE err_file = new_file(err);
  {
    const StandardHandle out(STD_OUTPUT_HANDLE, write_end);
    const StandardHandle redirected(STD_ERROR_HANDLE, err_file);
    const WriteOutcome outcome = write_descriptor(1, "x\n", 2);
    EXPECT_EQ(outcome.written, 0u);
    // ERROR_NO_DATA, ERROR_PIPE_NOT_CONNECTED or ERROR_BROKEN_PIPE: never a hang, never a signal.
    EXPECT_TRUE(outcome.error == 232 || outcome.error == 233 || outcome.error == 109)
        << outcome.error;

    name_main_thread();
    LineWriter writer{descriptor_write(1)};
    write_line(writer, {"sin_deg( 30.00000 ) = 0.50000\n"});
    // After one failed write, the first line is held in the writer rather than reported, and only
    // the next write_line throws, with the first line still in the buffer.
    EXPECT_TRUE(writer.held);
    EXPECT_THROW(write_line(writer, {"invalid number\n"}), FatalError);
    EXPECT_EQ(writer.buffer, "sin_deg( 30.00000 ) = 0.50000\n");
    const std::string report_line =
        "failed printing to stdout: " + system_error_text(outcome.error);
    // The file is closed while standard error still points at it, then read, so the report written
    // by the failing write_line is flushed to disk.
    CloseHandle(err_file);
    const std::string report = read_file(err);
    EXPECT_NE(report.find(report_line + "\n"), std::string::npos) << report;
  }
  // Closed only after the StandardHandle above has restored the original standard output.
  CloseHandle(write_end);
}

TEST(StandardOutput, MissingHandlesTakeEverythingAndKeepNothing) {
  // A null handle and INVALID_HANDLE_VALUE are both expected to mean "no stream": writes report
  // every byte written and error 0, so output is discarded as if it had succeeded.
  for (const HANDLE missing : {HANDLE{nullptr}, INVALID_HANDLE_VALUE}) {
    SCOPED_TRACE(missing == nullptr ? "NULL" : "INVALID_HANDLE_VALUE");
    const StandardHandle out(STD_OUTPUT_HANDLE, missing);
    const StandardHandle err(STD_ERROR_HANDLE, missing);
    EXPECT_FALSE(prepare_standard_streams().output_open);
    for (const int fd : {1, 2}) {
      const WriteOutcome outcome = write_descriptor(fd, "x\n", 2);
      EXPECT_EQ(outcome.written, 2u);
      EXPECT_EQ(outcome.error, 0);
    }
    write_fatal_report("nobody reads this");  // dropped, and no crash
  }
  TempDir dir;
  const HANDLE file = new_file(dir.path / "out.txt");
  {
    const StandardHandle out(STD_OUTPUT_HANDLE, file);
    // A real file handle counts as open, which shows the false results above come from the missing
    // handles.
    EXPECT_TRUE(prepare_standard_streams().output_open);
  }
  // A handle value passed on after it was closed names nothing: no stream either.
  CloseHandle(file);
  // The value is set as standard output only after CloseHandle, so it no longer refers to the
  // file.
  const StandardHandle out(STD_OUTPUT_HANDLE, file);
  const WriteOutcome outcome = write_descriptor(1, "x\n", 2);
  EXPECT_EQ(outcome.written, 2u);
  EXPECT_EQ(outcome.error, 0);
}

TEST(SystemErrorText, IsTheSystemsTextWithItsCodeOnOneLine) {
  for (const int code : {2, 5, 109, 112, 232, 233}) {
    const std::string text = system_error_text(code);
    // For code 232 the expected text ends in " (os error 232)", the system's message comes before
    // it, and the space check below rejects a message whose trailing blank was not trimmed.
    const std::string suffix = " (os error " + std::to_string(code) + ")";
    ASSERT_GT(text.size(), suffix.size()) << text;
    EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix) << text;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(text[text.size() - suffix.size() - 1], ' ') << text;
  }
  EXPECT_EQ(system_error_text(232).find("Unknown error"), std::string::npos);
  // A code of an application's own, which the system has no text for.
  EXPECT_EQ(system_error_text(0x20001234), "Unknown error (os error 536875572)");
}

// ---- The command line, as a process started with it sees it

struct Child {
  // The child's exit code and the bytes it wrote to its standard output and standard error files.
  DWORD status = 0;
  std::string out;
  std::string err;
};

// This test program started again with `line` as its command line, in its child role.
Child run_child(const std::wstring& line) {
  TempDir dir;
  // Inheritable so the child, started with inheritance on, can write into these files.
  const HANDLE out = new_file(dir.path / "out", true);
  const HANDLE err = new_file(dir.path / "err", true);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = err;
  wchar_t self[MAX_PATH];
  // This executable is passed as the application name, so `line` supplies the whole command line,
  // argument 0 included, and tests can make the child see "prog" as its first argument.
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // CreateProcessW may write into its command-line buffer, so it gets a modifiable copy.
  std::wstring mutable_line = line;
  // The child inherits the environment as it is at creation, so the variable is set only around
  // this call and cleared right after, keeping it out of this process for later tests.
  SetEnvironmentVariableW(show_command_line, L"1");
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(self, mutable_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  SetEnvironmentVariableW(show_command_line, nullptr);
  Child child;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &child.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    // On failure the returned Child has status 0 and the outputs of the empty files, and the test
    // is marked failed here.
    ADD_FAILURE() << "CreateProcessW: " << system_error_text(static_cast<int>(GetLastError()));
  }
  // The child has exited, so closing these copies lets the files be read and the folder removed.
  CloseHandle(out);
  CloseHandle(err);
  child.out = read_file(dir.path / "out");
  child.err = read_file(dir.path / "err");
  return child;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Only text ending in '\n' makes a line: "a\nb" gives {"a"}, and "" gives none.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

int child_main() {
  name_main_thread();
  try {
    std::string out;
    // The arguments come from the process's own command line, not from argc/argv, which are passed
    // as 0 and null.
    for (const std::string& argument : command_line_arguments(0, nullptr)) out += argument + "\n";
    (void)write_descriptor(1, out.data(), out.size());
  } catch (const FatalError&) {
    // 101 is the status LoneSurrogateIsAFatalErrorNamingTheArgument expects.
    return 101;  // the report is on standard error
  }
  return 0;
}

TEST(CommandLine, IsSplitByTheRuntimeRulesAndMadeUtf8) {
  // Under the runtime's rules a\"b gives a"b, backslashes not before a quote stay as they are so
  // c\\d keeps both, "" gives an empty argument, and "x"y"z" gives xyz.
  const Child child = run_child(LR"(prog sin "1.0, 2.0" a\"b c\\d "" "x"y"z" é€😀)");
  EXPECT_EQ(child.status, 0u) << child.err;
  EXPECT_EQ(lines_of(child.out),
            (std::vector<std::string>{"prog", "sin", "1.0, 2.0", "a\"b", "c\\\\d", "", "xyz",
                                      "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"}));
}

TEST(CommandLine, ProgramInQuotesKeepsItsBlanksAndBackslashes) {
  // The quoted first argument is taken whole, blank and backslashes included, not split at the
  // space.
  const Child child = run_child(LR"("C:\Program Files\q\quorvel.exe" cos 45 90)");
  EXPECT_EQ(lines_of(child.out),
            (std::vector<std::string>{"C:\\Program Files\\q\\quorvel.exe", "cos", "45", "90"}));
}

TEST(CommandLine, LoneSurrogateIsAFatalErrorNamingTheArgument) {
  // Arguments count from 0 at "prog": in the first line argument 2 is "a" and U+DC00, so the
  // surrogate is at unit 1; in the second, argument 1 is U+D800 alone, at unit 0.
  const std::wstring lines[] = {std::wstring(L"prog sin a") + wchar_t(0xDC00),
                                std::wstring(L"prog ") + wchar_t(0xD800) + L" 30"};
  const std::string reports[] = {
      "command-line argument 2 is not valid Unicode: lone surrogate U+DC00 at UTF-16 code unit 1",
      "command-line argument 1 is not valid Unicode: lone surrogate U+D800 at UTF-16 code unit 0"};
  for (int i = 0; i < 2; ++i) {
    const Child child = run_child(lines[i]);
    EXPECT_EQ(child.status, 101u);
    EXPECT_EQ(child.out, "");
    EXPECT_EQ(child.err.rfind("thread 'main' stopped at ", 0), 0u) << child.err;
    EXPECT_NE(child.err.find(reports[i] + "\n"), std::string::npos) << child.err;
  }
}

TEST(CommandLine, HugeArgumentComesWhole) {
  // "prog sin " plus 32000 digits is 32009 code units, under the 32767 limit that CreateProcessW
  // allows for a command line.
  const std::wstring huge(32000, L'7');
  const Child child = run_child(L"prog sin " + huge);
  const std::vector<std::string> lines = lines_of(child.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], std::string(32000, '7'));
}

TEST(CommandLine, EmptyLineGivesTheProgramFile) {
  const std::string self = program_file();
  EXPECT_NE(self.find("platform_windows_test.exe"), std::string::npos) << self;
  const Child child = run_child(L"");
  // With an empty command line the child's only argument is its program file, the same executable
  // whose path the parent read above.
  EXPECT_EQ(lines_of(child.out), std::vector<std::string>{self});
}

// ---- Files and folders

std::string read_or_error(const std::string& path, std::uint64_t limit = 1 << 20) {
  // Flattens the result into one string per outcome, so each case can be checked with a single
  // comparison; the default limit, 1 << 20, is 1048576 bytes.
  auto result = read_regular_file(path, limit);
  if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&result)) {
    return std::string(bytes->begin(), bytes->end());
  }
  const FileReadError& error = std::get<FileReadError>(result);
  switch (error.kind) {
    case FileReadError::Kind::cannot_open:
      return "cannot open: " + error.detail;
    case FileReadError::Kind::cannot_read:
      return "cannot read: " + error.detail;
    case FileReadError::Kind::not_regular:
      return "not regular: " + error.detail;
    case FileReadError::Kind::too_big:
      // too_big is reported with the file's size rather than a detail text.
      break;
  }
  return "too big: " + std::to_string(error.size);
}

TEST(ReadRegularFile, ReadsDiskFilesOnlyAndNeverWaits) {
  TempDir dir;
  const std::string folder = utf8(dir.path / "d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC\xF0\x9F\x98\x80");
  const std::string font = folder + "/fonts/NotoSans/NotoSans-Regular.ttf";
  // The length is given explicitly because the literal starts with a NUL byte, which would
  // otherwise end the string at once.
  const std::string bytes("\0\x01\r\n\x1A\xFF", 6);  // CR LF and Ctrl-Z stay as they are
  write_file(from_utf8(font), bytes);
  EXPECT_EQ(read_or_error(font), bytes);
  // A limit of 5 against a 6-byte file gives "too big: 6", so the size is reported, not the limit.
  EXPECT_EQ(read_or_error(font, 5), "too big: 6");
  EXPECT_EQ(read_or_error(folder), "not regular: a directory");
  EXPECT_EQ(read_or_error(folder + "/missing.ttf"),
            "cannot open: " + system_error_text(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(read_or_error("NUL"), "not regular: a character device");

  // A named pipe with nobody writing to it.
  const std::wstring pipe_name =
      L"\\\\.\\pipe\\quorvel-test-" + std::to_wstring(GetCurrentProcessId());
  // An outbound, blocking pipe that nobody writes to: reading it would wait, so the expected "not
  // regular" result means the kind is decided without reading.
  const HANDLE pipe = CreateNamedPipeW(pipe_name.c_str(), PIPE_ACCESS_OUTBOUND,
                                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  EXPECT_EQ(read_or_error(utf8(fs::path(pipe_name))), "not regular: a named pipe");
  CloseHandle(pipe);
}

TEST(AssetsSearch, FindsFoldersUnderNonAsciiNamesUpAndDown) {
  TempDir dir;
  const fs::path top = dir.path / "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
  const fs::path start = top / "p1/p2/p3/p4/p5/d\xC3\xA9part\xF0\x9F\x98\x80";
  fs::create_directories(start / "x/\xC3\xBC/z");
  // From start, ancestors run p5 (1), p4 (2), p3 (3), p2 (4), p1 (5), top (6), so with 5 levels
  // up, top/assets stays out of reach and p1/assets is found.
  fs::create_directories(top / "assets");  // the sixth ancestor: beyond the search

  const auto search = [](const fs::path& from) {
    const FolderSearchResult result = find_folder_from(utf8(from), "assets", 3, 5);
    if (const auto* found = std::get_if<FolderFound>(&result)) return found->path;
    return "error: " + std::get<FolderSearchError>(result).description;
  };
  EXPECT_NE(search(start).find("not found"), std::string::npos);
  fs::create_directories(top / "p1/assets");
  EXPECT_EQ(search(start), utf8(top / "p1\\assets"));
  fs::create_directories(start / "x/\xC3\xBC/z/assets");
  // assets three levels below start (x/ü/z) is found instead of p1/assets once both exist, and the
  // path comes back with backslash separators.
  EXPECT_EQ(search(start), utf8(start / "x\\\xC3\xBC\\z\\assets"));

  // From the working directory, whose name the system gives in UTF-16.
  const fs::path before = fs::current_path();
  fs::current_path(start);
  const fs::path working = fs::current_path();
  const FolderSearchResult here = find_folder("assets", 3, 5);
  // Restored before the ASSERT, so a failure cannot leave the working directory inside the folder
  // TempDir removes.
  fs::current_path(before);
  ASSERT_TRUE(std::holds_alternative<FolderFound>(here))
      << std::get<FolderSearchError>(here).description;
  EXPECT_EQ(std::get<FolderFound>(here).path, utf8(working / "x\\\xC3\xBC\\z\\assets"));
}

TEST(AssetsSearch, StopsAtTheRootOfADrive) {
  const std::string root = utf8(fs::temp_directory_path().root_path());
  // Zero levels down and a root with no parent, so the search ends with "not found".
  const FolderSearchResult result = find_folder_from(root, "no such folder, anywhere", 0, 5);
  ASSERT_TRUE(std::holds_alternative<FolderSearchError>(result));
  EXPECT_NE(std::get<FolderSearchError>(result).description.find("not found"), std::string::npos);
}

TEST(AssetsSearch, ErrorsAreTheSystemsOwnTextsAndCodes) {
  TempDir dir;
  const std::string missing = utf8(dir.path / "missing");
  const std::string file = utf8(dir.path / "assets");
  write_file(from_utf8(file), "x");
  const auto error_of = [](const std::string& start) {
    const FolderSearchResult result = find_folder_from(start, "assets", 3, 5);
    if (const auto* error = std::get_if<FolderSearchError>(&result)) return error->description;
    return "found: " + std::get<FolderFound>(result).path;
  };
  // 3 is ERROR_PATH_NOT_FOUND, the system's code for a folder that does not exist.
  EXPECT_EQ(error_of(missing), "cannot list " + missing + ": " + system_error_text(3));
  // A file is no folder to list. Which code the system gives varies (ERROR_DIRECTORY on
  // Windows, ERROR_INVALID_NAME under Wine), but it is one of the system's, with its text:
  // not the C runtime's ENOTDIR, "Not a directory (os error 20)".
  const std::string listing_a_file = error_of(file);
  const std::string prefix = "cannot list " + file + ": ";
  const std::size_t code_at = listing_a_file.rfind("(os error ");
  ASSERT_EQ(listing_a_file.rfind(prefix, 0), 0u) << listing_a_file;
  ASSERT_NE(code_at, std::string::npos) << listing_a_file;
  // 10 is the length of "(os error "; std::stoi stops at the closing parenthesis.
  const int code = std::stoi(listing_a_file.substr(code_at + 10));
  EXPECT_NE(code, 20) << listing_a_file;
  EXPECT_EQ(listing_a_file, prefix + system_error_text(code));
}

// ---- Threads and traces

TEST(ThreadName, MainThreadIsNamedMainAndNoOtherIs) {
  name_main_thread();
  EXPECT_EQ(current_thread_name(), "main");
  std::string other = "unset";
  // Captured by reference and joined before `other` is read, so the read sees the thread's write.
  std::thread([&] { other = current_thread_name(); }).join();
  EXPECT_NE(other, "main");
}

TEST(StackTrace, FramesAreModuleAndOffset) {
  const std::vector<std::string> frames = stack_trace();
  ASSERT_FALSE(frames.empty());
  // The innermost frame is in the test executable, written as module name, "+0x" and an offset.
  EXPECT_EQ(frames.front().rfind("platform_windows_test.exe+0x", 0), 0u) << frames.front();
}

}  // namespace

int main(int argc, char** argv) {
  // With a size of 0, GetEnvironmentVariableW returns a nonzero size only when the variable is
  // set, so a child started by run_child takes the child role before gtest sees its arbitrary
  // command line.
  if (GetEnvironmentVariableW(show_command_line, nullptr, 0) > 0) return child_main();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
