#pragma once
// Fatal errors: the report goes to standard error where the error happens, then
// FatalError unwinds main's locals; the start-up wrapper exits with status 101.
#include <source_location>
#include <string_view>
#include <type_traits>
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

// A fatal error met inside somebody else's call, where nothing may be thrown (the GL
// driver's debug callback): only noted there, the first one, without allocating. Our own
// code raises it at its next point: the end of the step that made the call, or the next
// line written.
void note_fatal(std::string_view message) noexcept;

// Writes the report of the noted fatal error, naming `where`, and throws FatalError;
// nothing when none was noted.
void raise_noted_fatal(std::source_location where = std::source_location::current());

// Runs one step of set-up or of a pass and gives its result. Any exception but FatalError
// that leaves the step (std::bad_alloc, say) is reported at the step's position `where`
// while everything made so far still exists, and goes on as FatalError; so is a fatal
// error noted inside a call that the step made.
template <class Step>
decltype(auto) run_step(Step&& step, std::source_location where = std::source_location::current()) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Step>>) {
      std::forward<Step>(step)();
      raise_noted_fatal(where);
    } else {
      decltype(auto) result = std::forward<Step>(step)();
      raise_noted_fatal(where);
      return result;
    }
  } catch (const FatalError&) {
    throw;
  } catch (...) {
    fatal_unexpected(where);
  }
}
