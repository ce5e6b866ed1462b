// Set-up failures end with status 101 and a report; a damaged font ends at the font step or
// shows the whole panel's text.
#include <sys/stat.h>

#include <random>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

using FailureTest = AppTest;

TEST_F(FailureTest, NoAssetsWithinReachEndsWithStatus101) {
  // Five empty levels: the search looks down from the bottom one and up to the top one.
  TempDir top;
  const fs::path deepest = top.path / "1/2/3/4/5";
  fs::create_directories(deepest);
  LaunchOptions options;
  options.directory = deepest;
  start(options);
  const ExitStatus status = app->wait_exit(30s);
  EXPECT_TRUE(status.exited() && status.code() == 101) << status;
  expect_fatal_report(app->error_text(), assets_step, "not found");
  EXPECT_EQ(app->output(), "");
}

TEST_F(FailureTest, FontPathThatIsANamedPipeIsRefusedAtOnce) {
  // Nothing ever writes to the pipe: opening it to wait for a writer would hang the start.
  TempDir assets_parent;
  const fs::path font = assets_parent.path / "assets/fonts/NotoSans/NotoSans-Regular.ttf";
  fs::create_directories(font.parent_path());
  ASSERT_EQ(mkfifo(font.c_str(), 0600), 0);
  LaunchOptions options;
  options.directory = assets_parent.path;
  start(options);
  const ExitStatus status = app->wait_exit(10s);
  EXPECT_TRUE(status.exited() && status.code() == 101) << status;
  expect_fatal_report(app->error_text(), font_read_step,
                      "NotoSans-Regular.ttf: not a regular file but a named pipe");
  EXPECT_EQ(app->output(), "");
}

// The whole panel's text in the first frame: the heading and the result line in white on
// the canvas, the box's "0.0" and the button's label in black.
void expect_panel_text(const Image& image) {
  const auto dark = [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 80; };
  EXPECT_FALSE(heading_ink(image).empty()) << "no heading";
  EXPECT_FALSE(result_ink(image).empty()) << "no result line";
  EXPECT_FALSE(find_pixels(image, 32, 37, 153, 63, dark).empty()) << "no text in the box";
  EXPECT_FALSE(find_pixels(image, 160, 36, 339, 64, dark).empty()) << "no label on the button";
}

struct FontCase {
  std::string name;
  // When set, the font step must refuse the file for this reason (a regular expression).
  std::string refusal;
  std::function<std::string(const std::string& font)> make;
};
void PrintTo(const FontCase& c, std::ostream* out) {
  *out << c.name;
}

// Flips a few bytes in one region of the file: the table directory and the small header
// tables, the metrics and the first outlines, the layout tables at the end (GDEF, GPOS,
// GSUB, which the shaping reads), or anywhere.
std::string flipped(const std::string& font, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes = font;
  const std::size_t size = bytes.size();
  const std::pair<std::size_t, std::size_t> regions[] = {
      {0, 520}, {0, 64 * 1024}, {size - 80 * 1024, size}, {0, size}};
  const auto [from, to] = regions[seed % 4];
  const int count = 1 + static_cast<int>(random() % 16);
  for (int i = 0; i < count; ++i) {
    const std::size_t at = from + random() % (to - from);
    bytes[at] = static_cast<char>(bytes[at] ^ static_cast<char>(1 + random() % 255));
  }
  return bytes;
}

std::vector<FontCase> font_cases() {
  const std::string outside =
      "the font's table '.{4}' \\(bytes [0-9]+ to [0-9]+\\) lies outside "
      "the file of [0-9]+ bytes";
  std::vector<FontCase> cases = {
      {"Empty", "the font file is empty", [](const std::string&) { return std::string(); }},
      {"First1000Bytes", outside, [](const std::string& font) { return font.substr(0, 1000); }},
  };
  // FreeType opens every one of these; each leaves a table cut short.
  for (int sixteenths = 1; sixteenths < 16; ++sixteenths) {
    const std::string number = (sixteenths < 10 ? "0" : "") + std::to_string(sixteenths);
    cases.push_back({"Cut" + number + "Of16", outside, [sixteenths](const std::string& font) {
                       return font.substr(0, font.size() * sixteenths / 16);
                     }});
  }
  for (unsigned seed = 1; seed <= 36; ++seed) {
    cases.push_back({"Flipped" + std::to_string(seed), "",
                     [seed](const std::string& font) { return flipped(font, seed); }});
  }
  return cases;
}

class BrokenFontTest : public AppTest, public ::testing::WithParamInterface<FontCase> {};

// Either the font step refuses the file, or the program draws the whole panel's text.
TEST_P(BrokenFontTest, EndsAtTheFontStepOrDrawsThePanelsText) {
  const std::string font = read_file(font_path());
  ASSERT_GT(font.size(), 100000u) << "the font is missing: " << font_path();
  TempDir assets_parent;
  write_file(assets_parent.path / "assets/fonts/NotoSans/NotoSans-Regular.ttf",
             GetParam().make(font));

  LaunchOptions options;
  options.directory = assets_parent.path;
  start(options);
  // Either the program ends, or it shows a frame and runs.
  std::optional<Image> frame;
  const bool settled = wait_until(
      [&] {
        if (!app->running()) return true;
        if (!window) window = server.client->find_window("Quorvel_GUI").value_or(0);
        if (!window) return false;
        frame = screenshot();
        return frame && frame->at(1, 1) == canvas_green;
      },
      30s);
  ASSERT_TRUE(settled) << "neither ended nor drew a frame";

  if (!app->running()) {
    const ExitStatus status = app->wait_exit();
    EXPECT_TRUE(status.exited() && status.code() == 101) << status;
    expect_fatal_report(app->error_text(), font_step,
                        "^a result expected to be a success was an error: (" +
                            (GetParam().refusal.empty() ? std::string(".+") : GetParam().refusal) +
                            ")$");
    EXPECT_EQ(app->output(), "");
    return;
  }
  EXPECT_TRUE(GetParam().refusal.empty()) << "runs with a font the font step must refuse";
  expect_panel_text(*frame);
  escape_and_expect_clean_exit();
}

INSTANTIATE_TEST_SUITE_P(Fonts, BrokenFontTest, ::testing::ValuesIn(font_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
