#pragma once
// Paths as the program builds them, with the system's separator between the parts.
#include <string>
#include <string_view>

// '/', and on Windows '\\' too.
bool is_path_separator(char c);

// `folder` and `relative` with the system's separator between them ('/', on Windows '\\'),
// unless `folder` ends with a separator or is empty. The separators inside `relative` stay as
// they are: Windows takes '/' too.
std::string join_path(std::string_view folder, std::string_view relative);
