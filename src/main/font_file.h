#pragma once
// The font file: its path under the assets folder and its bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

inline constexpr std::string_view font_relative_path = "fonts/NotoSans/NotoSans-Regular.ttf";

// Far above any font in use (under 1 MiB): what a file may hold before it is refused.
inline constexpr std::size_t font_file_size_limit = std::size_t{64} << 20;

// All bytes of a regular file of at most `font_file_size_limit` bytes, or the error: the
// system's text and code, or what kind of file it is, or its size. Anything but a regular
// file is refused without reading, so a named pipe never blocks and a device never fills
// memory.
std::variant<std::vector<std::uint8_t>, std::string> read_whole_file(const std::string& path);
