#pragma once
// Standard output on a Windows console takes UTF-16 through WriteConsoleW, in calls of at
// most 4096 bytes of our UTF-8 text each.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t console_chunk_bytes = 4096;

struct ConsoleChunk {
  std::u16string text;
  std::size_t bytes = 0;  // of the UTF-8 text it was made from
};

// The front of `text` as far as console_chunk_bytes bytes go without cutting a character,
// in UTF-16; each maximal ill-formed subpart becomes one U+FFFD. Empty text gives an empty
// chunk.
ConsoleChunk next_console_chunk(std::string_view text);

// All of `text` in such chunks, one after the other. Empty text gives no chunk.
std::vector<std::u16string> console_chunks(std::string_view text);
