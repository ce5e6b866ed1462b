#include "src/main/assets_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct NotFound {};
using LookResult = std::variant<FolderFound, NotFound, FolderSearchError>;

FolderSearchError system_error(std::string_view what, const std::string& path, int error) {
  return {std::string(what) + " " + path + ": " + std::strerror(error) + " (os error " +
          std::to_string(error) + ")"};
}

std::string joined(const std::string& folder, std::string_view entry) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += entry;
  return path;
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The entry names of `folder` in the file system's order, without "." and "..".
std::variant<std::vector<std::string>, FolderSearchError> list(const std::string& folder) {
  const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return system_error("cannot list", folder, errno);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) return system_error("cannot read an entry of", folder, errno);
      return names;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
}

LookResult look_in(const std::string& folder, std::string_view name) {
  auto names = list(folder);
  if (auto* error = std::get_if<FolderSearchError>(&names)) return *error;
  for (const std::string& entry : std::get<std::vector<std::string>>(names)) {
    if (entry == name) return FolderFound{joined(folder, entry)};
  }
  return NotFound{};
}

LookResult search_down(const std::string& folder, std::string_view name, int depth) {
  LookResult here = look_in(folder, name);
  if (!std::holds_alternative<NotFound>(here) || depth == 0) return here;
  auto names = list(folder);
  if (auto* error = std::get_if<FolderSearchError>(&names)) return *error;
  for (const std::string& entry : std::get<std::vector<std::string>>(names)) {
    const std::string path = joined(folder, entry);
    struct stat metadata {};
    if (stat(path.c_str(), &metadata) != 0) return system_error("cannot read", path, errno);
    if (!S_ISDIR(metadata.st_mode)) continue;
    LookResult below = search_down(path, name, depth - 1);
    // A sub-folder that cannot be searched is passed over; only a find ends the search.
    if (std::holds_alternative<FolderFound>(below)) return below;
  }
  return NotFound{};
}

std::optional<std::string> parent_of(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || path == "/") return std::nullopt;
  if (slash == 0) return std::string("/");
  return path.substr(0, slash);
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
  std::vector<char> buffer(4096);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) break;
    if (errno != ERANGE) {
      const int error = errno;
      return FolderSearchError{std::string("cannot read the current directory: ") +
                               std::strerror(error) + " (os error " + std::to_string(error) + ")"};
    }
    buffer.resize(buffer.size() * 2);
  }
  return find_folder_from(buffer.data(), name, down_depth, up_depth);
}
