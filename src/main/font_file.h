#pragma once
// The font file: its path under the assets folder and its bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

inline constexpr std::string_view font_relative_path = "fonts/NotoSans/NotoSans-Regular.ttf";

// `folder` and `relative` with one '/' between them, unless `folder` ends with one.
std::string join_path(std::string_view folder, std::string_view relative);

// All bytes of the file, or the error with the system's text and code.
std::variant<std::vector<std::uint8_t>, std::string> read_whole_file(const std::string& path);
