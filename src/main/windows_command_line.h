#pragma once
// The Windows command line (as GetCommandLineW gives it) split into arguments and made UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Splits the program item by shell32's rule (CommandLineToArgvW's) and the arguments by the
// C runtime's. The program, first: when the line begins with a double quote, it runs to the
// next double quote, and what follows that quote starts the next item at once ("q"cos gives
// q and cos); otherwise it runs to the next blank or tab, any double quotes in it kept as
// they are. It knows no escapes. (The C runtime's own rule for it would let quotes group and
// vanish up to the next blank outside them: "a b"c gives a bc there.) In the arguments
// blanks and tabs separate, double quotes group, and backslashes are literal except before a
// double quote: 2n of them give n and a grouping quote, 2n + 1 give n and a literal quote.
// Inside a quoted run "" gives a literal quote and the run goes on (the rule of the C runtime
// since Visual C++ 2008). An empty line gives no items at all, so the caller puts the program
// file in their place.
std::vector<std::u16string> split_command_line(std::u16string_view line);

// An argument that holds a lone surrogate: item `argument` (the program is 0), UTF-16 code
// unit `position` of it.
struct InvalidArgument {
  std::size_t argument = 0;
  std::size_t position = 0;
  char16_t unit = 0;
};

// Every item as UTF-8, or the first one that is not valid Unicode.
std::variant<std::vector<std::string>, InvalidArgument> utf8_arguments(
    const std::vector<std::u16string>& items);

std::string describe(const InvalidArgument& invalid);
