/*
 * Reads a font file whole, up to font_file_size_limit bytes, and turns each kind of read failure
 * into one message that names the path.
 */
#include "src/main/font_file.h"

#include "src/main/platform.h"

std::variant<std::vector<std::uint8_t>, std::string> read_whole_file(const std::string& path) {
  std::variant<std::vector<std::uint8_t>, FileReadError> read =
      read_regular_file(path, font_file_size_limit);
  const FileReadError* error = std::get_if<FileReadError>(&read);
  if (error == nullptr) return std::get<std::vector<std::uint8_t>>(std::move(read));
  switch (error->kind) {
    case FileReadError::Kind::cannot_open:
      return "cannot open " + path + ": " + error->detail;
    case FileReadError::Kind::cannot_read:
      return "cannot read " + path + ": " + error->detail;
    case FileReadError::Kind::not_regular:
      return "cannot read " + path + ": not a regular file but " + error->detail;
    case FileReadError::Kind::too_big:
      // too_big leaves the switch for the message below, which names both the size found and the
      // limit.
      break;
  }
  return "cannot read " + path + ": it holds " + std::to_string(error->size) +
         " bytes, more than the limit of " + std::to_string(font_file_size_limit) + " bytes";
}
