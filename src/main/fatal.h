#pragma once
// Fatal errors: the report goes to standard error where the error happens, then
// FatalError unwinds main's locals; the start-up wrapper exits with status 101.
#include <source_location>
#include <string_view>
#include <utility>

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

// For the exception being handled, of any type but FatalError: the report names what it
// says and `where`, then FatalError is thrown in its place.
[[noreturn]] void fatal_unexpected(std::source_location where);

// Runs one step of set-up or of a pass and gives its result. Any exception but FatalError
// that leaves the step (std::bad_alloc, say) is reported at the step's position `where`
// while everything made so far still exists, and goes on as FatalError.
template <class Step>
decltype(auto) run_step(Step&& step, std::source_location where = std::source_location::current()) {
  try {
    return std::forward<Step>(step)();
  } catch (const FatalError&) {
    throw;
  } catch (...) {
    fatal_unexpected(where);
  }
}
