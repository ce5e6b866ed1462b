#pragma once
// Fatal errors: the report goes to standard error where the error happens, then
// FatalError unwinds main's locals; the start-up wrapper exits with status 101.
#include <source_location>
#include <string_view>

struct FatalError {};

// Writes the report naming thread "main", `message` and `where`, then throws FatalError.
[[noreturn]] void fatal(std::string_view message,
                        std::source_location where = std::source_location::current());

// For a step whose result was an error: the message says a success was expected and
// adds the error's description.
[[noreturn]] void fatal_result(std::string_view error_description,
                               std::source_location where = std::source_location::current());

// The same report without the throw, for a failure that reaches the start-up wrapper as
// an exception of another kind.
void write_fatal_report(std::string_view message,
                        std::source_location where = std::source_location::current());
