/*
 * Joins a folder and a relative path, adding the system's separator only where the folder lacks
 * one.
 */
#include "src/main/path_join.h"

#include <filesystem>

namespace {

constexpr char preferred_separator = static_cast<char>(std::filesystem::path::preferred_separator);

}  // namespace

bool is_path_separator(char c) {
  return c == '/' || c == preferred_separator;
}

std::string join_path(std::string_view folder, std::string_view relative) {
  std::string path(folder);
  // For example, on POSIX "a" and "b" give "a/b", "a/" and "b" give "a/b", and "" and "b" give
  // "b".
  if (!path.empty() && !is_path_separator(path.back())) path += preferred_separator;
  path += relative;
  return path;
}
