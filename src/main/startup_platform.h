#pragma once
// The process's start-up on Linux: what must hold before any window or file exists.
#include <source_location>
#include <string>
#include <vector>

// Puts /dev/null in place of any closed descriptor 0, 1 or 2, so no later file or
// connection becomes standard output by accident. Returns false when descriptor 1
// was closed: the process then has no standard output.
bool open_missing_standard_descriptors();

// Names the calling thread "main" (fatal-error reports show it).
void name_main_thread();

// A write to a closed pipe then fails with EPIPE instead of killing the process.
void ignore_broken_pipes();

// All of the above, first thing in the process; a closed descriptor 1 makes standard
// output discard its lines.
void prepare_process();

// The command line as UTF-8 texts, the program first; an argument that is not valid
// UTF-8 is a fatal error.
std::vector<std::string> command_line_arguments(
    int argc, const char* const* argv,
    std::source_location where = std::source_location::current());
