/*
 * Decides the WGL pixel format from injected driver queries. Both extensions must be listed, and
 * then the driver's matching formats are scanned in its order for the first with exactly
 * required_samples. Each refusal comes back as a message instead of a format. set_swap_interval
 * asks for an interval of 1 only when swap control is listed.
 */
#include "shell/win32/pixel_format.h"

#include <algorithm>

namespace shell {

bool lists_extension(std::string_view extensions, std::string_view name) {
  std::size_t start = 0;
  while (start < extensions.size()) {
    // With no blank left, find gives npos and min clamps it, so the last name counts too: in "A
    // B", start 2 gives end 3 and the token "B".
    const std::size_t end = std::min(extensions.find(' ', start), extensions.size());
    if (extensions.substr(start, end - start) == name) return true;
    start = end + 1;
  }
  return false;
}

std::variant<int, std::string> choose_pixel_format(const PixelFormatQueries& queries) {
  if (!lists_extension(queries.extensions, "WGL_ARB_pixel_format")) {
    return std::string(
        "the driver does not offer WGL_ARB_pixel_format; the basic pixel-format choice "
        "cannot give the required 4-sample multisampling");
  }
  if (!lists_extension(queries.extensions, "WGL_ARB_multisample")) {
    return std::string(
        "the driver does not offer WGL_ARB_multisample, required for 4-sample multisampling");
  }
  const std::optional<std::vector<int>> formats = queries.matching_formats();
  if (!formats) return std::string("wglChoosePixelFormatARB failed");
  if (formats->empty()) {
    return std::string(
        "no pixel format matches: RGBA, 24 colour, 8 alpha, 24 depth and 8 stencil bits, "
        "double buffered, full acceleration, 4 samples");
  }
  for (const int format : *formats) {
    // A failed sample query yields none, which never equals 4, so that format is skipped.
    if (queries.samples_of(format) == required_samples) return format;
  }
  return std::string("no matching pixel format has exactly 4 samples");
}

std::optional<std::string> set_swap_interval(std::string_view extensions,
                                             const std::function<bool(int)>& swap_interval) {
  if (!lists_extension(extensions, "WGL_EXT_swap_control")) return std::nullopt;
  if (!swap_interval(1)) return std::string("wglSwapIntervalEXT failed");
  return std::nullopt;
}

}  // namespace shell
