#pragma once
// How every failure of the system is shown: its own text, then its code.
#include <string>
#include <string_view>
#include <system_error>

// "<text> (os error <code>)".
std::string with_os_error_code(std::string_view text, int code);

// An error of the standard library's calls into the system (std::filesystem): its message
// and its value, as above.
std::string system_error_text(const std::error_code& error);
