// The real window on an Xvfb of the test's own: its size and samples, the renderer's
// pixels (rectangles, blending, glyphs at fractional places, frames that overflow the
// glyph texture, glyphs larger than it), the X events as the shell hands them over, the
// close request, the debug output, and a window of no size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "gl/debug_output.h"
#include "gl/functions.h"
#include "gui/font_freetype.h"
#include "gui/gl_renderer.h"
#include "shell/window.h"
#include "src/main/debug_report.h"
#include "src/main/line_writer.h"
#include "tests/support/process.h"
#include "tests/support/window_event_text.h"
#include "tests/support/x11.h"
#include "tests/support/xvfb.h"

namespace {

using namespace std::chrono_literals;
using test_support::Rgb;
using test_support::text_of;

// Tests the shell's window and the GL renderer against a real X server: the suite starts one Xvfb
// with an X client and points DISPLAY at it, and each test opens its own window there. Drawing
// tests follow one order: `renderer.fill` with a draw list, then `begin_frame`, `clear`, `draw`,
// and `read_back` of the back buffer before `present`. Glyph pixels are checked against FreeType
// bitmaps rasterised at the same fractional pen offsets. Input tests drive the server with xdotool
// and read the window's events as text through `text_of`.
const char* const title = "shell_window_test";
const gui::ImageMap no_images;

// Reads the whole font file at the path the build passes in; a file that cannot be opened yields
// an empty vector.
std::vector<std::uint8_t> font_bytes() {
  std::ifstream file(QUORVEL_FONT_PATH, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A font that fails to load records a non-fatal failure and leaves the map empty, so the tests
// assert exactly one font before using `fonts[0]`.
gui::FontMap real_fonts() {
  gui::FontMap fonts;
  auto loaded = gui::load_font(font_bytes());
  if (auto* error = std::get_if<std::string>(&loaded)) {
    ADD_FAILURE() << *error;
  } else {
    fonts.insert(std::get<gui::Font>(std::move(loaded)));
  }
  return fonts;
}

// The back buffer, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  Rgb at(int x, int y) const {
    // Flips y so callers use window rows from the top: with height 100, y 0 reads buffer row 99;
    // alpha is ignored.
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Compares width, height and every byte, alpha included; the batching test uses it to require
  // identical frames.
  friend bool operator==(const Pixels&, const Pixels&) = default;
};

// Must run after `draw` and before `present`, because the back buffer's contents are not defined
// after a swap.
Pixels read_back(const shell::Window& window, int width, int height) {
  const gl::Functions& gl = window.gl();
  Pixels pixels{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  gl.read_buffer(GL_BACK);
  // Keeps the rows tightly packed, so `Pixels::at` can index with `width * 4` per row.
  gl.pixel_storei(GL_PACK_ALIGNMENT, 1);
  gl.read_pixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  return pixels;
}

// Blended colours may round either way, so each channel may differ by up to `tolerance`, 2 by
// default.
bool near(Rgb a, Rgb b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Counts the pixels where white-on-black output differs from the bitmap's coverage
// by more than 2, with the bitmap's top-left pixel at (x, y).
int coverage_mismatches(const Pixels& pixels, const gui::GlyphBitmap& bitmap, int x, int y) {
  // Only red is compared: white ink on black gives red equal to the coverage. Bitmap pixels
  // outside the image are skipped, so only the visible part of a partly clipped glyph is counted.
  int mismatches = 0;
  for (int row = 0; row < bitmap.height; ++row) {
    for (int column = 0; column < bitmap.width; ++column) {
      const int px = x + column;
      const int py = y + row;
      if (px < 0 || py < 0 || px >= pixels.width || py >= pixels.height) continue;
      const int want = bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + column)];
      if (std::abs(pixels.at(px, py).r - want) > 2) ++mismatches;
    }
  }
  return mismatches;
}

// The server and client are static and shared by every test in the suite; a startup failure is
// stored in `setup_error` so that each test reports it in `SetUp`.
class ShellWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Fills `server` and `x` and returns an error text when either cannot be started.
    if (std::optional<std::string> error = test_support::start_xvfb_with_client(server, x)) {
      setup_error = *error;
      return;
    }
    // Windows the shell creates afterwards connect to this server through DISPLAY.
    setenv("DISPLAY", server->display().c_str(), 1);
  }
  static void TearDownTestSuite() {
    // The client's connection is dropped before the server it is connected to is stopped.
    x.reset();
    server.reset();
  }
  void SetUp() override { ASSERT_TRUE(server && x) << setup_error; }

  // Aborts the whole test binary on failure, because the function must return a window;
  // `ADD_FAILURE` first records why.
  static shell::Window make_window(std::uint32_t width = 340, std::uint32_t height = 100) {
    auto made = shell::Window::create(
        {.title = title, .width = width, .height = height, .vsync = true, .samples = 4});
    if (auto* error = std::get_if<std::string>(&made)) {
      ADD_FAILURE() << *error;
      std::abort();
    }
    return std::get<shell::Window>(std::move(made));
  }

  // The renderer is sized to the window's current client size, which the first drawing test shows
  // is also the glyph texture's size.
  static gui::GlRenderer make_renderer(const shell::Window& window) {
    const std::optional<shell::ClientSize> size = window.client_size();
    if (!size) {
      ADD_FAILURE() << "the window is gone";
      std::abort();
    }
    auto made = gui::GlRenderer::create(window.gl(), size->width, size->height);
    if (auto* error = std::get_if<std::string>(&made)) {
      ADD_FAILURE() << *error;
      std::abort();
    }
    return std::get<gui::GlRenderer>(std::move(made));
  }

  static test_support::XWindow x_window() {
    // Waits up to 5 s for a window with this suite's title; when none appears, the failure is
    // recorded and id 0 is returned.
    std::optional<test_support::XWindow> found = x->wait_for_window(title, 5000ms);
    EXPECT_TRUE(found);
    return found.value_or(0);
  }

  // Every event until none has come for `quiet`.
  static std::vector<std::string> events_until_quiet(shell::Window& window,
                                                     std::chrono::milliseconds quiet = 200ms) {
    std::vector<std::string> seen;
    auto last = std::chrono::steady_clock::now();
    // The clock restarts at every event, so this returns only after `quiet` has passed with no
    // event, which drains whatever the window produced before.
    while (std::chrono::steady_clock::now() - last < quiet) {
      if (std::optional<shell::WindowEvent> event = window.poll()) {
        seen.push_back(text_of(*event));
        last = std::chrono::steady_clock::now();
      } else {
        std::this_thread::sleep_for(2ms);
      }
    }
    return seen;
  }

  // Events until one reads `wanted` (included), or the time is up.
  static std::vector<std::string> events_until(shell::Window& window, const std::string& wanted,
                                               std::chrono::milliseconds timeout = 5000ms) {
    std::vector<std::string> seen;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      if (std::optional<shell::WindowEvent> event = window.poll()) {
        seen.push_back(text_of(*event));
        // The matching event is kept as the last element, so callers can look at the event just
        // before it.
        if (seen.back() == wanted) return seen;
      } else {
        std::this_thread::sleep_for(2ms);
      }
    }
    // A timeout only records a failure; the events seen so far are still returned.
    ADD_FAILURE() << "no \"" << wanted << "\" event";
    return seen;
  }

  static void xdotool(const std::vector<std::string>& arguments) {
    // `ASSERT_EQ` here returns from this helper only; the calling test goes on after a failed
    // xdotool run.
    ASSERT_EQ(test_support::run_xdotool(server->display(), arguments), 0)
        << ::testing::PrintToString(arguments);
  }

  static inline std::optional<test_support::Xvfb> server;
  static inline std::optional<test_support::XClient> x;
  static inline std::string setup_error;
};

bool contains(const std::vector<std::string>& events, const std::string& wanted) {
  return std::find(events.begin(), events.end(), wanted) != events.end();
}

TEST_F(ShellWindowTest, WindowHasTheClientSizeAndFourSamples) {
  // Width 340 and height 100 are the defaults of `make_window`.
  shell::Window window = make_window();
  ASSERT_TRUE(window.client_size());
  EXPECT_EQ(window.client_size()->width, 340u);
  EXPECT_EQ(window.client_size()->height, 100u);
  GLint buffers = 0;
  GLint samples = 0;
  window.gl().get_integerv(GL_SAMPLE_BUFFERS, &buffers);
  window.gl().get_integerv(GL_SAMPLES, &samples);
  EXPECT_EQ(buffers, 1);
  EXPECT_EQ(samples, 4);
  // The X window is shown at once, exactly the client size.
  const test_support::XWindow id = x_window();
  // `read_pixel` answers for (339, 99) but not for column 340 or row 100, so the X window is
  // exactly 340 x 100.
  EXPECT_TRUE(x->read_pixel(id, 339, 99));
  EXPECT_FALSE(x->read_pixel(id, 340, 0));
  EXPECT_FALSE(x->read_pixel(id, 0, 100));
}

TEST_F(ShellWindowTest, RendererDrawsRectanglesLinesAndGlyphsWhereTheListSays) {
  shell::Window window = make_window();
  const gui::FontMap fonts = real_fonts();
  ASSERT_EQ(fonts.fonts.size(), 1u);
  const gui::Font& font = fonts.fonts[0];
  gui::GlRenderer renderer = make_renderer(window);
  EXPECT_EQ(renderer.shading_language(), "1.20");
  EXPECT_EQ(renderer.glyph_texture_width(), 340);
  EXPECT_EQ(renderer.glyph_texture_height(), 100);

  const double scale = gui::scale_for(font, 30);
  const gui::GlyphId h = font.glyph_for(U'H');
  const gui::GlyphId g = font.glyph_for(U'g');
  // Draw-list coordinates have their origin at the window's centre (170, 50) with y pointing up,
  // and rects are given as centre and size: {-100, 0, 60, 40} covers x 170-100-30 = 40 to 100 and
  // y 50-20 = 30 to 70.
  gui::DrawList list{340, 100, {}};
  // Window x 40..100, y 30..70; its right half under half-transparent blue.
  list.primitives.push_back(gui::FilledRect{{-100, 0, 60, 40}, gui::rgb(1, 0, 0)});
  // Centre x -85 and width 30 give x 70..100; at alpha 0.5 over the red this blends to about (128,
  // 0, 128).
  list.primitives.push_back(gui::FilledRect{{-85, 0, 30, 40}, gui::Color{0, 0, 1, 0.5f}});
  // Two pixels thick along window row 10, x 10..50.
  list.primitives.push_back(gui::LineSegment{{-160, 40}, {-120, 40}, 2, gui::rgb(0, 1, 0)});
  // 'H' with its pen on a pixel corner, 'g' at a fractional place.
  list.primitives.push_back(
      gui::GlyphRun{0, scale, gui::white, {{h, {20, -20}}, {g, {60.25, -20.5}}}});

  renderer.fill(list, fonts, no_images);
  window.begin_frame();
  window.clear(0, 0, 0, 1);
  ASSERT_EQ(renderer.draw(no_images), std::nullopt);
  // Everything fits in the glyph texture, so the frame takes a single batch.
  EXPECT_EQ(renderer.batches_of_last_frame(), 1u);
  const Pixels pixels = read_back(window, 340, 100);

  EXPECT_EQ(pixels.at(45, 50), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixels.at(41, 31), (Rgb{255, 0, 0}));
  // Column 38 is just left of the rect's edge at 40.
  EXPECT_EQ(pixels.at(38, 50), (Rgb{0, 0, 0}));
  EXPECT_TRUE(near(pixels.at(90, 50), Rgb{128, 0, 128})) << pixels.at(90, 50);
  EXPECT_EQ(pixels.at(30, 9), (Rgb{0, 255, 0}));
  EXPECT_EQ(pixels.at(30, 10), (Rgb{0, 255, 0}));
  // The line at y 40 becomes window row 10 and is two rows thick, so rows 9 and 10 are green and
  // row 12 stays black.
  EXPECT_EQ(pixels.at(30, 12), (Rgb{0, 0, 0}));

  // Pens in window pixels: (190, 70) and (230.25, 70.5).
  const gui::GlyphBitmap h_bitmap = font.rasterise(h, scale, 0, 0);
  // The fractional parts 0.25 and 0.5 of the pen (230.25, 70.5) are passed to `rasterise`, and the
  // integer part places the bitmap.
  const gui::GlyphBitmap g_bitmap = font.rasterise(g, scale, 0.25, 0.5);
  ASSERT_GT(h_bitmap.width, 0);
  EXPECT_EQ(coverage_mismatches(pixels, h_bitmap, 190 + h_bitmap.left, 70 + h_bitmap.top), 0);
  EXPECT_EQ(coverage_mismatches(pixels, g_bitmap, 230 + g_bitmap.left, 70 + g_bitmap.top), 0);
  // Counts bright-red pixels around both pens, so the glyphs must actually have left ink.
  int inked = 0;
  for (int y = 40; y < 100; ++y) {
    for (int x = 180; x < 260; ++x) inked += pixels.at(x, y).r > 200;
  }
  EXPECT_GT(inked, 100);

  // The presented frame reaches the screen.
  ASSERT_EQ(window.present(), std::nullopt);
  const test_support::XWindow id = x_window();
  std::optional<Rgb> shown;
  // Polls for up to 200 x 5 ms, until the presented red shows in the X window.
  for (int i = 0; i < 200 && shown != Rgb{255, 0, 0}; ++i) {
    shown = x->read_pixel(id, 45, 50);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(shown, (Rgb{255, 0, 0}));
}

// Hundreds of glyphs of 60 px overlap, each at its own fractional place: far more than the
// 340 x 100 texture holds. The frame must come out as if drawn in chunks that fit.
TEST_F(ShellWindowTest, FrameWhoseGlyphsOverflowTheTextureIsDrawnInBatches) {
  shell::Window window = make_window();
  const gui::FontMap fonts = real_fonts();
  ASSERT_EQ(fonts.fonts.size(), 1u);
  const gui::Font& font = fonts.fonts[0];
  gui::GlRenderer renderer = make_renderer(window);

  const std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // The fixed seed 7 gives the same placements on every run.
  std::mt19937 random(7);
  // Pens fall at window x -30..320 and window y 20..110 (y flips: up -60 gives 50+60), so some
  // glyphs are partly off the window.
  std::uniform_real_distribution<double> across(-200, 150);
  std::uniform_real_distribution<double> up(-60, 30);
  std::vector<gui::GlyphRun> runs;
  for (int i = 0; i < 300; ++i) {
    const gui::Color color =
        gui::rgb(i % 3 == 0 ? 1.0f : 0.2f, i % 3 == 1 ? 1.0f : 0.3f, i % 3 == 2 ? 1.0f : 0.1f);
    runs.push_back(gui::GlyphRun{
        0,
        gui::scale_for(font, 60),
        color,
        {{font.glyph_for(letters[i % letters.size()]), {across(random), up(random)}}}});
  }

  gui::DrawList all{340, 100, {}};
  for (const gui::GlyphRun& run : runs) all.primitives.push_back(run);
  renderer.fill(all, fonts, no_images);
  window.begin_frame();
  window.clear(0, 0, 0, 1);
  ASSERT_EQ(renderer.draw(no_images), std::nullopt);
  // Three hundred 60 px glyphs cannot fit in one 340 x 100 texture, so the renderer must split the
  // frame.
  EXPECT_GT(renderer.batches_of_last_frame(), 3u);
  const Pixels whole = read_back(window, 340, 100);
  ASSERT_EQ(window.present(), std::nullopt);

  window.begin_frame();
  window.clear(0, 0, 0, 1);
  // Draws the same runs five at a time into one frame, with no clear between chunks; each chunk
  // fits in a single batch.
  for (std::size_t first = 0; first < runs.size(); first += 5) {
    gui::DrawList chunk{340, 100, {}};
    for (std::size_t i = first; i < std::min(first + 5, runs.size()); ++i) {
      chunk.primitives.push_back(runs[i]);
    }
    renderer.fill(chunk, fonts, no_images);
    ASSERT_EQ(renderer.draw(no_images), std::nullopt);
    ASSERT_EQ(renderer.batches_of_last_frame(), 1u);
  }
  const Pixels chunked = read_back(window, 340, 100);
  // The split frame must match these hand-made chunks byte for byte, which means that order and
  // blending survive the batching.
  EXPECT_TRUE(whole == chunked);
  int lit = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 340; ++x) lit += whole.at(x, y) != Rgb{0, 0, 0};
  }
  // More than 5000 lit pixels keeps the equality from passing on two black frames.
  EXPECT_GT(lit, 5000);
  ASSERT_EQ(window.present(), std::nullopt);

  // The program goes on: the next, small frame draws in one batch again.
  gui::DrawList small{340, 100, {}};
  small.primitives.push_back(runs[0]);
  renderer.fill(small, fonts, no_images);
  window.begin_frame();
  window.clear(0, 0, 0, 1);
  ASSERT_EQ(renderer.draw(no_images), std::nullopt);
  EXPECT_EQ(renderer.batches_of_last_frame(), 1u);
  ASSERT_EQ(window.present(), std::nullopt);

  // The texels around the next glyph's place still hold earlier batches' glyphs, and the
  // rows below them were never uploaded: none of that may show through.
  const double scale = gui::scale_for(font, 60);
  const gui::GlyphId w = font.glyph_for(U'W');
  gui::DrawList single{340, 100, {}};
  // The pen becomes window (69.75, 70.5); the integer part 69 comes from flooring, and the
  // fraction 0.75 goes to `rasterise`.
  single.primitives.push_back(gui::GlyphRun{0, scale, gui::white, {{w, {-100.25, -20.5}}}});
  renderer.fill(single, fonts, no_images);
  window.begin_frame();
  window.clear(0, 0, 0, 1);
  ASSERT_EQ(renderer.draw(no_images), std::nullopt);
  const Pixels alone = read_back(window, 340, 100);
  const gui::GlyphBitmap w_bitmap = font.rasterise(w, scale, 0.75, 0.5);  // pen (69.75, 70.5)
  ASSERT_GT(w_bitmap.width, 0);
  EXPECT_EQ(coverage_mismatches(alone, w_bitmap, 69 + w_bitmap.left, 70 + w_bitmap.top), 0);
}

// The texture keeps the size the window had when the renderer was made; a grown window
// can show a glyph larger than all of it.
TEST_F(ShellWindowTest, GlyphLargerThanTheTextureIsDrawnInTiles) {
  shell::Window window = make_window();
  const gui::FontMap fonts = real_fonts();
  ASSERT_EQ(fonts.fonts.size(), 1u);
  const gui::Font& font = fonts.fonts[0];
  gui::GlRenderer renderer = make_renderer(window);

  // Grows the SDL window behind the current GL context; the renderer was made at 340 x 100 and
  // keeps that texture size.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 400);
  // Waits for the shell to report the new size before reading `client_size`.
  const std::vector<std::string> events = events_until(window, "resized 800x400");
  ASSERT_TRUE(window.client_size());
  ASSERT_EQ(window.client_size()->width, 800u);
  EXPECT_EQ(renderer.glyph_texture_width(), 340);
  // Mesa's software GLX takes the new size at the next swap.
  window.begin_frame();
  ASSERT_EQ(window.present(), std::nullopt);

  const double scale = 0.5;  // 500 px per em
  const gui::GlyphId w = font.glyph_for(U'W');
  gui::DrawList list{800, 400, {}};
  // Pen at window (20.5, 380.25).
  list.primitives.push_back(gui::GlyphRun{0, scale, gui::white, {{w, {-379.5, -180.25}}}});
  renderer.fill(list, fonts, no_images);
  window.begin_frame();
  window.clear(0, 0, 0, 1);
  ASSERT_EQ(renderer.draw(no_images), std::nullopt);
  const Pixels pixels = read_back(window, 800, 400);

  const gui::GlyphBitmap bitmap = font.rasterise(w, scale, 0.5, 0.25);
  // The bitmap is wider and taller than the 340 x 100 texture, so it can only be drawn in pieces;
  // pixels below the window's bottom are skipped by the comparison.
  ASSERT_GT(bitmap.width, 340);
  ASSERT_GT(bitmap.height, 100);
  EXPECT_EQ(coverage_mismatches(pixels, bitmap, 20 + bitmap.left, 380 + bitmap.top), 0);
}

TEST_F(ShellWindowTest, PointerLeavingDuringAPressGivesNoMotionAndNoRelease) {
  shell::Window window = make_window();
  const std::string id = std::to_string(x_window());
  // Drains the events from the window's creation, so later waits see only the new input.
  events_until_quiet(window);

  xdotool({"mousemove", "--window", id, "100", "50"});
  std::vector<std::string> seen = events_until(window, "cursor 100,50");
  xdotool({"mousedown", "1"});
  // The button is pressed inside the window, at (100, 50).
  seen = events_until(window, "button down 0");
  // X keeps delivering to us while the button is held.
  xdotool({"mousemove", "--window", id, "500", "50"});
  // Both points lie outside the 340 x 100 window: one to the right, one above it.
  xdotool({"mousemove", "--window", id, "600", "-40"});
  xdotool({"mouseup", "1"});
  std::vector<std::string> outside = events_until_quiet(window, 300ms);
  EXPECT_TRUE(contains(outside, "left")) << ::testing::PrintToString(outside);
  for (const std::string& event : outside) {
    // `rfind(prefix, 0) == 0` tests for a prefix: no cursor or button event may arrive while the
    // pointer is outside.
    EXPECT_NE(event.rfind("cursor", 0), 0u) << event;
    EXPECT_NE(event.rfind("button", 0), 0u) << event;
  }

  xdotool({"mousemove", "--window", id, "50", "20"});
  seen = events_until(window, "cursor 50,20");
  // Coming back in yields "entered" before the cursor event being waited for.
  EXPECT_TRUE(contains(seen, "entered")) << ::testing::PrintToString(seen);
  // Pressed and released inside: both arrive.
  xdotool({"click", "1"});
  seen = events_until(window, "button up 0");
  EXPECT_TRUE(contains(seen, "button down 0"));
  // Button 4 arrives as "wheel 0,1".
  xdotool({"click", "4"});  // wheel away from the user
  seen = events_until(window, "wheel 0,1");
}

TEST_F(ShellWindowTest, TypedTextArrivesOneCharacterAtATime) {
  // Maps the keysym eacute onto the grave key before the window opens.
  ASSERT_TRUE(x->put_on_key("grave", {"eacute"}));
  shell::Window window = make_window();
  const std::string id = std::to_string(x_window());
  // Without a window manager the keyboard follows the pointer.
  xdotool({"mousemove", "--window", id, "100", "50"});
  events_until(window, "cursor 100,50");
  events_until_quiet(window);

  // The bytes are UTF-8 for 'a' and 'é', which the window must report as U+61 and U+E9, one char
  // event each.
  xdotool({"type", "a\xC3\xA9"});
  std::vector<std::string> seen = events_until(window, "char U+E9");
  std::vector<std::string> characters;
  for (const std::string& event : seen) {
    if (event.rfind("char", 0) == 0) characters.push_back(event);
  }
  EXPECT_EQ(characters, (std::vector<std::string>{"char U+61", "char U+E9"}));

  xdotool({"key", "BackSpace"});
  seen = events_until(window, "char U+8");
  ASSERT_GE(seen.size(), 2u);
  // The key-down event comes just before its character, and it carries both the SDL scancode and
  // the shell's `Key` value.
  EXPECT_EQ(seen[seen.size() - 2], "key down " + std::to_string(SDL_SCANCODE_BACKSPACE) + " " +
                                       std::to_string(static_cast<int>(shell::Key::Backspace)));
  xdotool({"key", "Escape"});
  seen = events_until(window, "char U+1B");
  EXPECT_EQ(seen[seen.size() - 2], "key down " + std::to_string(SDL_SCANCODE_ESCAPE) + " " +
                                       std::to_string(static_cast<int>(shell::Key::Escape)));
  // Waits for Escape's key-up too, so the test ends with the key released.
  events_until(window, "key up " + std::to_string(SDL_SCANCODE_ESCAPE) + " " +
                           std::to_string(static_cast<int>(shell::Key::Escape)));
}

TEST_F(ShellWindowTest, WaitBlocksUntilTheNextEvent) {
  shell::Window window = make_window();
  const std::string id = std::to_string(x_window());
  events_until_quiet(window, 300ms);
  const std::string display = server->display();
  // After 300 ms a second thread moves the pointer into the window; `display` and `id` are
  // captured by reference and outlive the thread because it is joined below.
  std::thread later([&] {
    std::this_thread::sleep_for(300ms);
    test_support::run_xdotool(display, {"mousemove", "--window", id, "30", "30"});
  });
  const auto start = std::chrono::steady_clock::now();
  const std::optional<shell::WindowEvent> event = window.wait();
  const auto waited = std::chrono::steady_clock::now() - start;
  later.join();
  ASSERT_TRUE(event);
  // `wait` must have blocked for most of the 300 ms; 250 ms leaves room for timing jitter.
  EXPECT_GE(waited, 250ms);
  const std::string text = text_of(*event);
  // Moving in from outside may first produce "entered", so either event is accepted.
  EXPECT_TRUE(text == "entered" || text == "cursor 30,30") << text;
}

TEST_F(ShellWindowTest, CloseRequestIsTheLastEventAndTheWindowIsGone) {
  shell::Window window = make_window();
  gui::GlRenderer renderer = make_renderer(window);
  const test_support::XWindow id = x_window();
  ASSERT_TRUE(x->send_close_request(id));
  events_until(window, "close");
  // Once the close event is handled the window reports no size, no pending event, and an error
  // from `present`.
  EXPECT_FALSE(window.client_size());
  EXPECT_FALSE(window.poll());
  EXPECT_FALSE(window.wait());  // returns at once: the source has closed
  EXPECT_NE(window.present(), std::nullopt);
  // Gone from the screen before the program acts on the request.
  EXPECT_FALSE(x->find_window(title));
}

TEST_F(ShellWindowTest, SeriousDriverMessageGoesToTheSinkWithATrace) {
  shell::Window window = make_window();
  std::string output;
  // Wired as the program wires it, into a line writer whose system keeps the bytes.
  LineWriter writer{[&output](const char* data, std::size_t size) {
    output.append(data, size);
    return WriteOutcome{size, 0};
  }};
  // Routes the GL driver's debug messages through `writer`, as the program does.
  install_debug_reports(writer);
  window.gl().enable(0x1234);  // no such capability: an error of high severity
  // Takes the error off the GL error flag, so it does not remain set after this test.
  window.gl().get_error();
  // Detaches the sink before `output`, which the lambda captures, goes out of scope.
  gl::set_debug_sink(nullptr);

  const std::string head = "Debug message with high or medium severity: `";
  ASSERT_EQ(output.rfind(head, 0), 0u) << output;
  const std::size_t end_of_message = output.find("`.\n");
  ASSERT_NE(end_of_message, std::string::npos);
  EXPECT_NE(output.find("GL_INVALID_ENUM"), std::string::npos) << output;
  // The line after the message must mention "report"; after it comes the stack trace, more than
  // two lines long and ending in an empty line.
  const std::size_t second_line = end_of_message + 3;
  const std::size_t trace = output.find('\n', second_line) + 1;
  EXPECT_NE(output.substr(second_line, trace - second_line).find("report"), std::string::npos);
  // A stack trace, then an empty line.
  EXPECT_GT(std::count(output.begin() + static_cast<long>(trace), output.end(), '\n'), 2);
  EXPECT_EQ(output.substr(output.size() - 2), "\n\n");
  // The trace holds this test binary's own frames.
  EXPECT_NE(output.find("shell_window_test"), std::string::npos);  // our own frames
}

TEST_F(ShellWindowTest, WindowOfNoSizeDoesNotBreakAnything) {
  auto made =
      shell::Window::create({.title = title, .width = 0, .height = 0, .vsync = true, .samples = 4});
  // `create` may refuse a 0 x 0 window; if it does, the test ends here and passes.
  if (std::holds_alternative<std::string>(made)) return;  // refusing it is fine too
  shell::Window& window = std::get<shell::Window>(made);
  ASSERT_TRUE(window.client_size());
  const shell::ClientSize size = *window.client_size();
  gui::GlRenderer renderer = make_renderer(window);
  // Even then the renderer's glyph texture is at least one texel wide.
  EXPECT_GE(renderer.glyph_texture_width(), 1);
  const gui::FontMap fonts = real_fonts();
  const gui::Font& font = fonts.fonts[0];
  const gui::GlyphRun run{
      0, gui::scale_for(font, 20), gui::white, {{font.glyph_for(U'A'), {0, 0}}}};
  // Draws once for a list that claims 0 x 0 and once for the size the window reports; both must
  // draw and present without an error.
  for (const gui::DrawList& list :
       {gui::DrawList{0, 0, {run}},
        gui::DrawList{static_cast<double>(size.width), static_cast<double>(size.height), {run}}}) {
    renderer.fill(list, fonts, no_images);
    window.begin_frame();
    window.clear(0, 0, 0, 1);
    EXPECT_EQ(renderer.draw(no_images), std::nullopt);
    EXPECT_EQ(window.present(), std::nullopt);
  }
}

}  // namespace
