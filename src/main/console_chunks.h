#pragma once
// Standard output on a Windows console takes UTF-16 through WriteConsoleW, in calls of at
// most 4096 bytes of our UTF-8 text each.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t console_chunk_bytes = 4096;

// `text` in UTF-16 chunks of at most console_chunk_bytes bytes of it each, never cutting a
// character; each maximal ill-formed subpart becomes one U+FFFD. Empty text gives no chunk.
std::vector<std::u16string> console_chunks(std::string_view text);
