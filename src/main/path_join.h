#pragma once
// Paths as the program builds them: '/' between the parts (Windows takes it too).
#include <string>
#include <string_view>

// `folder` and `relative` with one '/' between them, unless `folder` ends with one or is empty.
std::string join_path(std::string_view folder, std::string_view relative);
