#pragma once
// The window's pixel format and swap interval under WGL, decided from the driver's answers
// alone, so every refusal can be tested without a driver.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace shell {

// Token values of WGL_ARB_pixel_format and WGL_ARB_multisample (OpenGL registry).
namespace wgl {
inline constexpr int draw_to_window = 0x2001;
inline constexpr int acceleration = 0x2003;
inline constexpr int support_opengl = 0x2010;
inline constexpr int double_buffer = 0x2011;
inline constexpr int stereo = 0x2012;
inline constexpr int pixel_type = 0x2013;
inline constexpr int color_bits = 0x2014;
inline constexpr int alpha_bits = 0x201B;
inline constexpr int depth_bits = 0x2022;
inline constexpr int stencil_bits = 0x2023;
inline constexpr int full_acceleration = 0x2027;
inline constexpr int type_rgba = 0x202B;
inline constexpr int sample_buffers = 0x2041;
inline constexpr int samples = 0x2042;
}  // namespace wgl

inline constexpr int required_samples = 4;

// For wglChoosePixelFormatARB: name/value pairs, closed by 0.
// clang-format off
inline constexpr std::array<int, 25> pixel_format_attributes = {
    wgl::draw_to_window, 1,
    wgl::support_opengl, 1,
    wgl::pixel_type,     wgl::type_rgba,
    wgl::acceleration,   wgl::full_acceleration,
    wgl::color_bits,     24,
    wgl::alpha_bits,     8,
    wgl::depth_bits,     24,
    wgl::stencil_bits,   8,
    wgl::double_buffer,  1,
    wgl::stereo,         0,
    wgl::sample_buffers, 1,
    wgl::samples,        required_samples,
    0};
// clang-format on

// What the pixel-format choice asks of the driver.
struct PixelFormatQueries {
  // The WGL extension list, names separated by blanks.
  std::string_view extensions;
  // wglChoosePixelFormatARB with pixel_format_attributes: the formats in the driver's order,
  // or nothing when the call failed.
  std::function<std::optional<std::vector<int>>()> matching_formats;
  // WGL_SAMPLES_ARB of one format, or nothing when the query failed.
  std::function<std::optional<int>(int format)> samples_of;
};

// The first matching format with exactly 4 samples (WGL_SAMPLES_ARB asks for at least that
// many), or why there is none. Without WGL_ARB_pixel_format only the basic choice is left,
// which cannot multisample, so that is refused too: there is no fallback.
std::variant<int, std::string> choose_pixel_format(const PixelFormatQueries& queries);

// With WGL_EXT_swap_control listed, sets the interval to 1 through `swap_interval`
// (wglSwapIntervalEXT); nothing otherwise. The error when the call failed.
std::optional<std::string> set_swap_interval(std::string_view extensions,
                                             const std::function<bool(int)>& swap_interval);

// Whether the blank-separated list holds exactly this name.
bool lists_extension(std::string_view extensions, std::string_view name);

}  // namespace shell
