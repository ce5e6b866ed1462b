#pragma once
// What differs between the systems the program runs on, as plain functions. One file defines
// them for each system (platform_posix.cpp, platform_windows.cpp); every other source of the
// program is the same on all of them. Texts are UTF-8 both ways.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// ---- Start-up

struct StandardStreams {
  bool output_open = true;  // standard output was there when the process started
  std::string failure;      // not empty: why a missing one could not be given the null device
};

// First thing in the process: each of standard input, output and error that is missing (a
// closed descriptor 0, 1 or 2) is given the null device, so that no file or connection
// opened later takes its place by accident. On Windows nothing takes a missing handle's
// place; only the missing standard output is told.
StandardStreams prepare_standard_streams();

// A write to a pipe whose reader has gone then fails with an error code instead of ending
// the process (it always does on Windows).
void ignore_broken_pipes();

// Names the calling thread "main"; current_thread_name tells it on that thread even where the
// system keeps no names.
void name_main_thread();

// The calling thread's name; empty when it has none or it cannot be read.
std::string current_thread_name();

// The command line as UTF-8 texts, the program first, unchanged otherwise: on POSIX the
// bytes of argv; on Windows the system's own command line, split as windows_command_line.h
// says (argc and argv are not used there). The error names the first argument that is not valid
// text (not UTF-8; a lone surrogate) and shows it with its bad parts escaped.
std::variant<std::vector<std::string>, std::string> command_line(int argc, const char* const* argv);

// The program's own file, as a path; empty when the system does not tell.
std::string program_file();

// ---- Output

// What one hand-over of bytes to the system did: the bytes it took, or its error code.
struct WriteOutcome {
  std::size_t written = 0;
  int error = 0;  // 0 for success
};

// Hands `size` bytes to descriptor `fd` (1 standard output, 2 standard error) in one call,
// unchanged: no line ends are added or translated, whether it is a file, a pipe or a
// terminal. The system takes all or some of them, or fails with its error code. EINTR (the
// call was interrupted before it took anything) means "try again"; no other failure is
// reported with that number.
// On Windows a console is given the text as UTF-16 (WriteConsoleW), at most 4096 bytes of it
// per call and never part of a character; a file or pipe gets the bytes (WriteFile). A
// stream the process was started without takes everything and keeps nothing.
WriteOutcome write_descriptor(int fd, const char* data, std::size_t size);

// The system's own text for one of its error codes (errno on POSIX, GetLastError's on
// Windows) with the code: "Broken pipe (os error 32)", "The pipe is being closed. (os error
// 232)".
std::string system_error_text(int code);

// ---- Files

// Why a whole-file read stopped.
struct FileReadError {
  enum class Kind : std::uint8_t { cannot_open, cannot_read, not_regular, too_big };
  Kind kind = Kind::cannot_open;
  // cannot_open, cannot_read: the system's error text (system_error_text); not_regular: what
  // the file is instead ("a directory", "a named pipe", ...).
  std::string detail;
  std::uint64_t size = 0;  // too_big: the file's size in bytes
};

// All bytes of the regular file at `path`, which must hold at most `size_limit` bytes.
// Anything but a regular file is refused without reading it and without waiting (opening a
// named pipe never waits for a writer), so nothing blocks and no device fills memory. The
// size is taken once: a file that shrinks meanwhile gives what it still holds, bytes added
// meanwhile are not read.
std::variant<std::vector<std::uint8_t>, FileReadError> read_regular_file(const std::string& path,
                                                                         std::uint64_t size_limit);

// ---- Folders (the assets search)

// What a listing of a folder failed at, with the system's error text (system_error_text).
struct FolderListError {
  bool reading_entry = false;  // false: the folder could not be opened for listing
  std::string text;
};

// The names of the entries of `folder` in the order the file system gives them, without "."
// and "..". On Windows a name that is not valid UTF-16 (a lone surrogate) names no path we
// can hand back, and is left out.
std::variant<std::vector<std::string>, FolderListError> list_folder(const std::string& folder);

// Why a look at a path failed: the system's error text (system_error_text).
struct PathError {
  std::string text;
};

// Whether `path` is a folder, its links followed.
std::variant<bool, PathError> is_folder(const std::string& path);

// The current working directory.
std::variant<std::string, PathError> current_directory();

// ---- Time

// Sleeps the calling thread for `duration`, as close to it as the system's timers allow (on
// Windows a high-resolution timer, not the default 15.6 ms tick).
void sleep_milliseconds(std::chrono::milliseconds duration);

// ---- Debug output

// How a user of this system has a stack trace printed at a fatal error, one line: the hint
// of the fatal report, after its "note: ".
std::string_view stack_trace_hint();

// The calling thread's stack, one line per frame, innermost first; empty when it cannot be
// read.
std::vector<std::string> stack_trace();
