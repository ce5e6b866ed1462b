// The WGL pixel-format choice and the swap interval, against a fake driver: every refusal,
// and no fallback to fewer samples.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/win32/pixel_format.h"

namespace {

// Lists all four extensions that choose_pixel_format and set_swap_interval look for, so a case
// that removes one isolates that one refusal.
constexpr std::string_view full_extensions =
    "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_multisample WGL_EXT_swap_control";

struct FakeDriver {
  std::string extensions{full_extensions};
  std::optional<std::vector<int>> formats = std::vector<int>{7};
  std::map<int, int> samples{{7, 4}};  // a format missing here fails its query
  // Lets a test check whether the choice was asked for at all.
  int choose_calls = 0;

  // The callbacks capture this, so they read the driver's fields when called. The driver must
  // outlive the returned queries.
  shell::PixelFormatQueries queries() {
    return {extensions,
            [this] {
              ++choose_calls;
              return formats;
            },
            [this](int format) -> std::optional<int> {
              const auto found = samples.find(format);
              if (found == samples.end()) return std::nullopt;
              return found->second;
            }};
  }
};

// Formats are checked in the driver's order and only exactly 4 samples is accepted. In {3, 5, 9}
// with 8, 16 and 4 samples, 9 is chosen, and a format whose sample query fails is skipped.
TEST(PixelFormat, TakesTheFirstFormatWithExactlyFourSamples) {
  const struct {
    std::vector<int> formats;
    std::map<int, int> samples;
    int chosen;
  } cases[] = {
      {{7}, {{7, 4}}, 7},
      {{3, 5, 9}, {{3, 4}, {5, 4}, {9, 4}}, 3},
      {{3, 5, 9}, {{3, 8}, {5, 16}, {9, 4}}, 9},  // "at least 4" gave more first
      {{3, 5}, {{5, 4}}, 5},                      // the query for 3 failed
  };
  for (const auto& c : cases) {
    FakeDriver driver;
    driver.formats = c.formats;
    driver.samples = c.samples;
    const auto result = shell::choose_pixel_format(driver.queries());
    // If the choice failed, the message shows the error string.
    ASSERT_TRUE(std::holds_alternative<int>(result)) << std::get<std::string>(result);
    EXPECT_EQ(std::get<int>(result), c.chosen);
  }
}

// A missing extension refuses before the choice is asked for. A failed or empty choice, or no
// format with exactly 4 samples, refuses after one call.
TEST(PixelFormat, RefusesWithoutTheExtensionsOrAFourSampleFormat) {
  const struct {
    std::string name;
    std::string extensions;
    std::optional<std::vector<int>> formats;
    std::map<int, int> samples;
    std::string error_part;
    bool asks_for_formats;
  } cases[] = {
      {"no pixel format extension",
       "WGL_ARB_multisample WGL_EXT_swap_control",
       {{7}},
       {{7, 4}},
       "WGL_ARB_pixel_format",
       false},
      {"only a longer name",
       "WGL_ARB_pixel_format_float WGL_ARB_multisample",
       {{7}},
       {{7, 4}},
       "WGL_ARB_pixel_format",
       false},
      {"empty list", "", {{7}}, {{7, 4}}, "WGL_ARB_pixel_format", false},
      {"no multisample extension",
       "WGL_ARB_pixel_format WGL_EXT_swap_control",
       {{7}},
       {{7, 4}},
       "WGL_ARB_multisample",
       false},
      {"the choice failed",
       std::string(full_extensions),
       std::nullopt,
       {},
       "wglChoosePixelFormatARB failed",
       true},
      {"no format matches",
       std::string(full_extensions),
       {{}},
       {},
       "no pixel format matches",
       true},
      {"more samples only",
       std::string(full_extensions),
       {{3, 5}},
       {{3, 8}, {5, 2}},
       "exactly 4 samples",
       true},
      {"every sample query failed",
       std::string(full_extensions),
       {{3}},
       {},
       "exactly 4 samples",
       true},
  };
  for (const auto& c : cases) {
    FakeDriver driver;
    driver.extensions = c.extensions;
    driver.formats = c.formats;
    driver.samples = c.samples;
    const auto result = shell::choose_pixel_format(driver.queries());
    // Every case must refuse with a message.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.name;
    EXPECT_NE(std::get<std::string>(result).find(c.error_part), std::string::npos)
        << c.name << ": " << std::get<std::string>(result);
    // Shows that the extension check happens before any call to the driver's choice.
    EXPECT_EQ(driver.choose_calls, c.asks_for_formats ? 1 : 0) << c.name;
  }
}

// The list holds attribute and value pairs ending in a single 0.
TEST(PixelFormat, DemandsTheFullAttributeList) {
  const auto& list = shell::pixel_format_attributes;
  ASSERT_EQ(list.back(), 0);
  std::map<int, int> demanded;
  // Stops before the final 0, so with 12 pairs (25 entries) i runs 0 to 22. emplace fails on an
  // attribute that appears twice.
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    EXPECT_TRUE(demanded.emplace(list[i], list[i + 1]).second) << "twice: " << list[i];
  }
  // The registry's token numbers, written out independently of the header's names.
  const std::map<int, int> expected = {
      {0x2001, 1},       // draw to window
      {0x2010, 1},       // OpenGL support
      {0x2013, 0x202B},  // RGBA
      {0x2003, 0x2027},  // full acceleration
      {0x2014, 24},      // colour bits
      {0x201B, 8},       // alpha bits
      {0x2022, 24},      // depth bits
      {0x2023, 8},       // stencil bits
      {0x2011, 1},       // double buffered
      {0x2012, 0},       // not stereo
      {0x2041, 1},       // one sample buffer
      {0x2042, 4},       // 4 samples
  };
  // Comparing whole maps also rules out any attribute beyond these twelve.
  EXPECT_EQ(demanded, expected);
}

// The interval is set to 1 only when WGL_EXT_swap_control is listed as a whole name, so
// WGL_EXT_swap_control_tear alone calls nothing. A false return from the call becomes the error
// message.
TEST(SwapInterval, SetsOneWhenListedAndReportsAFailure) {
  const struct {
    std::string extensions;
    bool call_succeeds;
    std::optional<std::string> error;
    std::vector<int> calls;
  } cases[] = {
      {std::string(full_extensions), true, std::nullopt, {1}},
      {std::string(full_extensions), false, "wglSwapIntervalEXT failed", {1}},
      {"WGL_ARB_pixel_format WGL_ARB_multisample", true, std::nullopt, {}},
      {"WGL_EXT_swap_control_tear", true, std::nullopt, {}},
      {"WGL_EXT_swap_control", false, "wglSwapIntervalEXT failed", {1}},
  };
  for (const auto& c : cases) {
    std::vector<int> calls;
    // Records each interval passed, so the test can check that exactly one call with 1 is made, or
    // none.
    const auto error = shell::set_swap_interval(c.extensions, [&](int interval) {
      calls.push_back(interval);
      return c.call_succeeds;
    });
    EXPECT_EQ(error, c.error) << c.extensions;
    EXPECT_EQ(calls, c.calls) << c.extensions;
  }
}

// Names are separated by spaces, and extra spaces anywhere are allowed. A name that only starts or
// ends with the searched one does not count.
TEST(Extensions, MatchWholeNamesOnly) {
  const struct {
    std::string_view list, name;
    bool listed;
  } cases[] = {
      {"WGL_ARB_multisample", "WGL_ARB_multisample", true},
      {"  WGL_A   WGL_ARB_multisample  ", "WGL_ARB_multisample", true},
      {"WGL_ARB_multisample2 XWGL_ARB_multisample", "WGL_ARB_multisample", false},
      {"WGL_ARB_multi", "WGL_ARB_multisample", false},
      {"", "WGL_ARB_multisample", false},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::lists_extension(c.list, c.name), c.listed) << c.list;
}

}  // namespace
