/*
 * Searches for an entry named exactly `name`: first depth first down from the start folder through
 * its sub-folders in listing order, then up through its parents. look_in lists one folder and
 * compares names. search_down recurses into the entries that is_folder reports as folders, and
 * search_up walks parent_of until a root is reached or the depth runs out. Each step yields found,
 * not found or an error, and find_folder_from turns a final not-found into a FolderSearchError
 * that names the start and both depths.
 */
#include "src/main/assets_search.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "src/main/path_join.h"
#include "src/main/platform.h"

namespace {

namespace fs = std::filesystem;

// The middle outcome of a look: nothing here, so the search goes on. It never leaves this file;
// find_folder_from turns it into an error.
struct NotFound {};
using LookResult = std::variant<FolderFound, NotFound, FolderSearchError>;

// For example, what "cannot list", path "/srv/x" and text T give "cannot list /srv/x: T".
FolderSearchError system_error(std::string_view what, const std::string& path,
                               const std::string& text) {
  return {std::string(what) + " " + path + ": " + text};
}

// Only the root of a path is read from it here; our paths are UTF-8, whatever the system's
// own encoding of file names.
fs::path native_path(const std::string& path) {
  // The bytes go in as char8_t, so fs::path reads them as UTF-8 and not in the narrow system
  // encoding.
  return fs::path(std::u8string(path.begin(), path.end()));
}

// The entry names of `folder` in the file system's order, without "." and "..".
std::variant<std::vector<std::string>, FolderSearchError> list(const std::string& folder) {
  auto names = list_folder(folder);
  if (const auto* error = std::get_if<FolderListError>(&names)) {
    // reading_entry tells a failure partway through the listing from a failure to open the folder
    // at all.
    return system_error(error->reading_entry ? "cannot read an entry of" : "cannot list", folder,
                        error->text);
  }
  return std::get<std::vector<std::string>>(std::move(names));
}

LookResult look_in(const std::string& folder, std::string_view name) {
  auto names = list(folder);
  if (auto* error = std::get_if<FolderSearchError>(&names)) return *error;
  for (const std::string& entry : std::get<std::vector<std::string>>(names)) {
    // A byte-for-byte comparison: a name that differs only in case is no match.
    if (entry == name) return FolderFound{join_path(folder, entry)};
  }
  return NotFound{};
}

// depth counts the levels still allowed below `folder`; at 0 only `folder` itself is looked in.
// The folder is listed twice, once by look_in and once here, so all of its entries are checked
// before any sub-folder is entered.
LookResult search_down(const std::string& folder, std::string_view name, int depth) {
  LookResult here = look_in(folder, name);
  if (!std::holds_alternative<NotFound>(here) || depth == 0) return here;
  auto names = list(folder);
  if (auto* error = std::get_if<FolderSearchError>(&names)) return *error;
  for (const std::string& entry : std::get<std::vector<std::string>>(names)) {
    const std::string path = join_path(folder, entry);
    // The entry's own metadata, through links.
    const std::variant<bool, PathError> folder_or_not = is_folder(path);
    if (const auto* error = std::get_if<PathError>(&folder_or_not)) {
      // Unlike a sub-folder whose search fails, an entry whose metadata cannot be read ends the
      // whole search with an error.
      return system_error("cannot read", path, error->text);
    }
    if (!std::get<bool>(folder_or_not)) continue;
    LookResult below = search_down(path, name, depth - 1);
    // A sub-folder that cannot be searched is passed over; only a find ends the search.
    if (std::holds_alternative<FolderFound>(below)) return below;
  }
  return NotFound{};
}

// The folder above, or none for a root ("/", "C:\\", "\\\\server\\share\\") or a name alone.
std::optional<std::string> parent_of(const std::string& folder) {
  // For "/a/b/" the root is "/" (length 1). The trailing separator is dropped, giving "/a/b", end
  // stops after "/a/", and that separator is trimmed, giving "/a". For "/a", end reaches the root,
  // so "/" is returned. For "a" the root is empty, so there is none.
  const std::u8string root = native_path(folder).root_path().u8string();
  const std::size_t root_length = root.size();
  std::string path = folder;
  while (path.size() > root_length && is_path_separator(path.back())) path.pop_back();
  if (path.size() <= root_length) return std::nullopt;
  std::size_t end = path.size();
  while (end > root_length && !is_path_separator(path[end - 1])) --end;
  if (end <= root_length) {
    // A relative name with no separator in it: no parent can be named.
    if (root_length == 0) return std::nullopt;
    return path.substr(0, root_length);
  }
  while (end > root_length && is_path_separator(path[end - 1])) --end;
  return path.substr(0, end);
}

// depth counts the parents still allowed. Each climb spends one, and reaching a root ends the
// climb as not found.
LookResult search_up(const std::string& folder, std::string_view name, int depth) {
  std::string current = folder;
  for (;;) {
    LookResult here = look_in(current, name);
    // A found entry or an error in any folder on the way stops the climb.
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
  // Errors at the start folder end the search without looking upward. If nothing is found below,
  // the upward search begins at `start` again, so `start` is looked in a second time.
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
  std::variant<std::string, PathError> current = current_directory();
  if (const auto* error = std::get_if<PathError>(&current)) {
    return FolderSearchError{"cannot read the current directory: " + error->text};
  }
  return find_folder_from(std::get<std::string>(current), name, down_depth, up_depth);
}
