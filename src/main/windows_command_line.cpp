/*
 * Turns a Windows command line into UTF-8 arguments in two stages. split_command_line cuts the
 * UTF-16 line into items, and utf8_arguments converts each one with utf8_from_utf16, stopping at
 * the first lone surrogate. describe turns that stop into a message naming the item, the unit as
 * four hex digits and its position.
 */
#include "src/main/windows_command_line.h"

#include <cstdio>

#include "src/main/utf16.h"

namespace {

bool is_blank(char16_t c) {
  return c == u' ' || c == u'\t';
}

}  // namespace

std::vector<std::u16string> split_command_line(std::u16string_view line) {
  std::vector<std::u16string> items;
  if (line.empty()) return items;

  std::size_t i = 0;
  if (line[0] == u'"') {
    // Without a closing quote, the program item runs to the end of the line.
    const std::size_t close = line.find(u'"', 1);
    items.emplace_back(line.substr(1, close == line.npos ? line.npos : close - 1));
    i = close == line.npos ? line.size() : close + 1;
  } else {
    const std::size_t end = line.find_first_of(u" \t");
    items.emplace_back(line.substr(0, end));
    i = end == line.npos ? line.size() : end;
  }

  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size()) break;
    std::u16string argument;
    bool quoted = false;
    while (i < line.size()) {
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == u'\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == u'"') {
        // Example: three backslashes then a quote give one backslash and a literal quote; two give
        // one backslash and toggle the quoting.
        argument.append(backslashes / 2, u'\\');
        if (backslashes % 2 == 1) {
          argument += u'"';
          ++i;
        } else if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
          argument += u'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
        continue;
      }
      argument.append(backslashes, u'\\');
      // The end of the line ends an argument even inside an unclosed quote.
      if (i == line.size() || (!quoted && is_blank(line[i]))) break;
      argument += line[i++];
    }
    items.push_back(std::move(argument));
  }
  return items;
}

std::variant<std::vector<std::string>, InvalidArgument> utf8_arguments(
    const std::vector<std::u16string>& items) {
  std::vector<std::string> arguments;
  arguments.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto converted = utf8_from_utf16(items[i]);
    if (const auto* lone = std::get_if<LoneSurrogate>(&converted)) {
      return InvalidArgument{i, lone->position, lone->unit};
    }
    arguments.push_back(std::move(std::get<std::string>(converted)));
  }
  return arguments;
}

std::string describe(const InvalidArgument& invalid) {
  char unit[8];
  std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(invalid.unit));
  return "command-line argument " + std::to_string(invalid.argument) +
         " is not valid Unicode: lone surrogate U+" + unit + " at UTF-16 code unit " +
         std::to_string(invalid.position);
}
