#pragma once
// Finds a named folder near the current directory: downward first, then upward.
#include <string>
#include <string_view>
#include <variant>

struct FolderFound {
  std::string path;
};
struct FolderSearchError {
  std::string description;  // not found, or the system's error text and code
};
using FolderSearchResult = std::variant<FolderFound, FolderSearchError>;

// Looks in `start` and its sub-folders down to `down_depth` levels, depth first in
// listing order; then in `start` and its parents up to `up_depth` levels. The first
// entry named exactly `name`, folder or file, is the result.
FolderSearchResult find_folder_from(const std::string& start, std::string_view name, int down_depth,
                                    int up_depth);

// The same search from the current working directory.
FolderSearchResult find_folder(std::string_view name, int down_depth, int up_depth);
