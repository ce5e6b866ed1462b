#include "src/main/assets_search.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "src/main/path_join.h"
#include "src/main/system_error.h"

namespace {

namespace fs = std::filesystem;

struct NotFound {};
using LookResult = std::variant<FolderFound, NotFound, FolderSearchError>;

FolderSearchError system_error(std::string_view what, const std::string& path,
                               const std::error_code& error) {
  return {std::string(what) + " " + path + ": " + system_error_text(error)};
}

// Our paths are UTF-8, whatever the system's own encoding of file names.
fs::path native_path(const std::string& path) {
  return fs::path(std::u8string(path.begin(), path.end()));
}
std::string utf8_name(const fs::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

// The entry names of `folder` in the file system's order, without "." and "..".
std::variant<std::vector<std::string>, FolderSearchError> list(const std::string& folder) {
  std::error_code error;
  fs::directory_iterator entry(native_path(folder), error);
  if (error) return system_error("cannot list", folder, error);
  std::vector<std::string> names;
  for (; entry != fs::directory_iterator(); entry.increment(error)) {
    names.push_back(utf8_name(entry->path()));
  }
  if (error) return system_error("cannot read an entry of", folder, error);
  return names;
}

LookResult look_in(const std::string& folder, std::string_view name) {
  auto names = list(folder);
  if (auto* error = std::get_if<FolderSearchError>(&names)) return *error;
  for (const std::string& entry : std::get<std::vector<std::string>>(names)) {
    if (entry == name) return FolderFound{join_path(folder, entry)};
  }
  return NotFound{};
}

LookResult search_down(const std::string& folder, std::string_view name, int depth) {
  LookResult here = look_in(folder, name);
  if (!std::holds_alternative<NotFound>(here) || depth == 0) return here;
  auto names = list(folder);
  if (auto* error = std::get_if<FolderSearchError>(&names)) return *error;
  for (const std::string& entry : std::get<std::vector<std::string>>(names)) {
    const std::string path = join_path(folder, entry);
    // The entry's own metadata, through links.
    std::error_code error;
    const fs::file_status status = fs::status(native_path(path), error);
    if (error) return system_error("cannot read", path, error);
    if (!fs::is_directory(status)) continue;
    LookResult below = search_down(path, name, depth - 1);
    // A sub-folder that cannot be searched is passed over; only a find ends the search.
    if (std::holds_alternative<FolderFound>(below)) return below;
  }
  return NotFound{};
}

// The folder above, or none for a root ("/", "C:\\", "\\\\server\\share\\") or a name alone.
std::optional<std::string> parent_of(const std::string& folder) {
  const std::u8string root = native_path(folder).root_path().u8string();
  const std::size_t root_length = root.size();
  std::string path = folder;
  while (path.size() > root_length && is_path_separator(path.back())) path.pop_back();
  if (path.size() <= root_length) return std::nullopt;
  std::size_t end = path.size();
  while (end > root_length && !is_path_separator(path[end - 1])) --end;
  if (end <= root_length) {
    if (root_length == 0) return std::nullopt;
    return path.substr(0, root_length);
  }
  while (end > root_length && is_path_separator(path[end - 1])) --end;
  return path.substr(0, end);
}

LookResult search_up(const std::string& folder, std::string_view name, int depth) {
  std::string current = folder;
  for (;;) {
    LookResult here = look_in(current, name);
    if (!std::holds_alternative<NotFound>(here) || depth == 0) return here;
    std::optional<std::string> parent = parent_of(current);
    if (!parent) return NotFound{};
    current = std::move(*parent);
    --depth;
  }
}

}  // namespace

FolderSearchResult find_folder_from(const std::string& start, std::string_view name, int down_depth,
                                    int up_depth) {
  LookResult result = search_down(start, name, down_depth);
  if (std::holds_alternative<NotFound>(result)) result = search_up(start, name, up_depth);
  if (auto* found = std::get_if<FolderFound>(&result)) return *found;
  if (auto* error = std::get_if<FolderSearchError>(&result)) return *error;
  return FolderSearchError{"no entry named \"" + std::string(name) + "\" in " + start +
                           ", its sub-folders down to " + std::to_string(down_depth) +
                           " levels or its parents up to " + std::to_string(up_depth) +
                           " levels: not found"};
}

FolderSearchResult find_folder(std::string_view name, int down_depth, int up_depth) {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  if (error) {
    return FolderSearchError{"cannot read the current directory: " + system_error_text(error)};
  }
  const std::u8string path = current.u8string();
  return find_folder_from(std::string(path.begin(), path.end()), name, down_depth, up_depth);
}
