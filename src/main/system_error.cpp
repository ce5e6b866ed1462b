/*
 * Formats system errors as their message then " (os error N)", e.g. "No such file or directory (os
 * error 2)".
 */
#include "src/main/system_error.h"

std::string with_os_error_code(std::string_view text, int code) {
  std::string out(text);
  out += " (os error ";
  out += std::to_string(code);
  out += ')';
  return out;
}

std::string system_error_text(const std::error_code& error) {
  return with_os_error_code(error.message(), error.value());
}
