#pragma once
// The process's start-up: what must hold before any window or file exists.
#include <source_location>
#include <string>
#include <vector>

// Gives each missing standard descriptor the null device (see prepare_standard_streams); a
// failure to is fatal. Returns false when standard output was missing: the process then has
// no standard output.
bool open_missing_standard_descriptors();

// First thing in the process: the standard descriptors, the main thread's name "main"
// (fatal-error reports show it) and broken pipes that fail instead of killing; a missing
// standard output makes standard output discard its lines.
void prepare_process();

// The command line as UTF-8 texts, the program first (the program's own file when the list
// is empty); an argument that is not valid text is a fatal error at `where`.
std::vector<std::string> command_line_arguments(
    int argc, const char* const* argv,
    std::source_location where = std::source_location::current());
