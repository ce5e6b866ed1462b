// Start-up, the first frame, the two normal ends, a resize and a window uncovered, seen
// from outside.
#include <sstream>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

using StartupTest = AppTest;

// Enough sub-folders that under Wine the assets search outlasts the close request's way to
// the window (seconds), few enough that on Linux the folder is made in a blink.
constexpr int crowded_folders = 6000;

// The viewable windows titled Quorvel_GUI, other than `known`.
std::vector<Window> other_program_windows(const XServer& server, Window known) {
  const ToolResult found = run_tool(
      server.display_name, {"xdotool", "search", "--onlyvisible", "--name", "^Quorvel_GUI$"}, true);
  std::vector<Window> others;
  std::istringstream lines(found.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && std::stoul(line) != known) others.push_back(std::stoul(line));
  }
  return others;
}

int differing_pixels(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height;
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) count += a.at(x, y) != b.at(x, y);
  }
  return count;
}

TEST_F(StartupTest, NoArgumentsGiveTheTitledWindowAndItsFirstFrame) {
  ASSERT_NO_FATAL_FAILURE(launch({}));
  EXPECT_EQ(window_title(server.display, window), "Quorvel_GUI");
  const auto size = window_size(server.display, window);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 340);
  EXPECT_EQ(size->height, 100);

  const auto image = screenshot();
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 340);
  ASSERT_EQ(image->height, 100);

  // A one-pixel black frame around the light-green field.
  for (int x = 0; x < 340; ++x) {
    ASSERT_EQ(image->at(x, 0), black) << "x " << x;
    ASSERT_EQ(image->at(x, 99), black) << "x " << x;
    if (x >= 1 && x <= 338) {
      ASSERT_EQ(image->at(x, 1), canvas_green) << "x " << x;
      ASSERT_EQ(image->at(x, 98), canvas_green) << "x " << x;
    }
  }
  for (int y = 0; y < 100; ++y) {
    ASSERT_EQ(image->at(0, y), black) << "y " << y;
    ASSERT_EQ(image->at(339, y), black) << "y " << y;
    if (y >= 1 && y <= 98) {
      ASSERT_EQ(image->at(1, y), canvas_green) << "y " << y;
      ASSERT_EQ(image->at(338, y), canvas_green) << "y " << y;
    }
  }

  // The heading: white text in its box at y 5..25 (the Q's tail may reach below it),
  // centred across.
  const Box heading = heading_ink(*image);
  ASSERT_FALSE(heading.empty());
  EXPECT_GE(heading.y0, 5) << heading;
  EXPECT_LE(heading.y1, 32) << heading;
  EXPECT_NEAR(heading.centre_x(), 170, 3) << heading;
  EXPECT_FALSE(find_pixels(*image, 1, 5, 339, 26, is_whitish).empty())
      << "no white pixel in the heading's box";

  // The result line "0": white, near the bottom centre; its box is y 70..90, and the
  // round glyph's overshoot may tint the row below the baseline.
  const Box result = result_ink(*image);
  ASSERT_FALSE(result.empty());
  EXPECT_GE(result.y0, 70) << result;
  EXPECT_LE(result.y1, 91) << result;
  EXPECT_GE(result.x0, 160) << result;
  EXPECT_LE(result.x1, 180) << result;
  EXPECT_NEAR(result.centre_x(), 170, 2) << result;
  const Box white = find_pixels(*image, 1, 66, 339, 99, is_whitish);
  ASSERT_FALSE(white.empty()) << "no white pixel in the result line";
  EXPECT_GE(white.y0, 70) << white;
  EXPECT_LE(white.y1, 90) << white;
  EXPECT_NEAR(white.centre_x(), 170, 2) << white;

  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), "");
}

TEST_F(StartupTest, CloseRequestEndsWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(launch({}));
  close_request();
  const ExitStatus status = app->wait_exit();
  EXPECT_TRUE(status.exited() && status.code() == 0) << status << "; stderr:\n"
                                                     << app->error_text();
  EXPECT_EQ(app->output(), "");
}

// A start in a folder of many sub-folders spends a while in the assets search, which the
// font's folder in the parent ends. A close request sent as soon as the window exists lands
// there, while set-up still runs (on Windows the native window is then already gone): set-up
// goes on to its end and the first pass ends the program as any close does.
TEST_F(StartupTest, CloseRequestDuringSetUpEndsWithStatusZero) {
  TempDir top;
  write_file(top.path / "assets/fonts/NotoSans/NotoSans-Regular.ttf", read_file(font_path()));
  const std::filesystem::path crowded = top.path / "crowded";
  for (int i = 0; i < crowded_folders; ++i) {
    std::filesystem::create_directories(crowded / std::to_string(i));
  }
  LaunchOptions options;
  options.directory = crowded;
  start(options);
  ASSERT_TRUE(wait_window()) << "no window; stderr:\n" << app->error_text();
  close_request();
  const ExitStatus status = app->wait_exit(60s);
  EXPECT_TRUE(status.exited() && status.code() == 0) << status;
  EXPECT_EQ(app->error_text(), "");
  EXPECT_EQ(app->output(), "");
}

TEST_F(StartupTest, ResizeLaysTheWidgetsOutForTheNewSize) {
  ASSERT_NO_FATAL_FAILURE(launch({}));
  xdotool({"windowsize", std::to_string(window), "500", "200"});
  const auto image = wait_image([](const Image& i) {
    return i.width == 500 && i.height == 200 && i.at(499, 199) == black &&
           i.at(498, 198) == canvas_green && !result_ink(i).empty();
  });
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 500);
  ASSERT_EQ(image->height, 200);
  EXPECT_EQ(image->at(0, 0), black);
  EXPECT_EQ(image->at(499, 199), black);
  EXPECT_EQ(image->at(498, 198), canvas_green);

  // The result line: centred on x = 250 between y 170 and 190, and nowhere else in the
  // bottom band.
  const Box result = result_ink(*image);
  ASSERT_FALSE(result.empty());
  EXPECT_GE(result.y0, 170) << result;
  EXPECT_LE(result.y1, 191) << result;
  EXPECT_NEAR(result.centre_x(), 250, 2) << result;
  const Box white = find_pixels(*image, 1, 150, 499, 199, is_whitish);
  ASSERT_FALSE(white.empty());
  EXPECT_GE(white.y0, 170) << white;
  EXPECT_LE(white.y1, 190) << white;
  EXPECT_NEAR(white.centre_x(), 250, 2) << white;

  // The heading keeps its place at the top, centred on the new width.
  const Box heading = heading_ink(*image);
  EXPECT_GE(heading.y0, 5) << heading;
  EXPECT_NEAR(heading.centre_x(), 250, 3) << heading;

  // Input box from x 30 to 235 and button from 265 to 470, both from y 85 to 115.
  EXPECT_EQ(image->at(29, 100), canvas_green);
  EXPECT_EQ(image->at(30, 100), border_green);
  EXPECT_EQ(image->at(234, 100), border_green);
  EXPECT_EQ(image->at(235, 100), canvas_green);
  EXPECT_EQ(image->at(264, 100), canvas_green);
  EXPECT_EQ(image->at(265, 100), border_green);
  EXPECT_EQ(image->at(469, 100), border_green);
  EXPECT_EQ(image->at(470, 100), canvas_green);
  EXPECT_EQ(image->at(300, 84), canvas_green);
  EXPECT_EQ(image->at(300, 85), border_green);
  EXPECT_EQ(image->at(300, 114), border_green);
  EXPECT_EQ(image->at(300, 115), canvas_green);

  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), "");
}

// X keeps no pixels of a covered window: once the window on top goes, ours must draw its
// own frame again, not keep showing the other one's label.
TEST_F(StartupTest, WindowUncoveredByAnotherDrawsItsOwnFrameAgain) {
  ASSERT_NO_FATAL_FAILURE(launch({"sin"}));
  const auto own = screenshot();
  ASSERT_TRUE(own);

  // Without a window manager the second window lands on the first, and on top.
  LaunchOptions other;
  other.args = {"cos"};
  Program upper(server, other);
  Window upper_window = 0;
  ASSERT_TRUE(wait_until(
                  [&] {
                    const std::vector<Window> others = other_program_windows(server, window);
                    upper_window = others.empty() ? 0 : others.front();
                    return upper_window != 0 || !upper.running();
                  },
                  20s) &&
              upper_window != 0)
      << "no second window; stderr:\n"
      << upper.error_text();
  const auto lower_place = root_position(server.display, window);
  const auto upper_place = root_position(server.display, upper_window);
  ASSERT_TRUE(lower_place && upper_place);
  ASSERT_EQ(upper_place->width, lower_place->width);
  ASSERT_EQ(upper_place->height, lower_place->height);
  const auto covered = wait_image([&](const Image& i) { return differing_pixels(i, *own) > 0; });
  ASSERT_TRUE(covered && differing_pixels(*covered, *own) > 0)
      << "the second program's frame never showed over the first";

  ASSERT_TRUE(server.client->send_close_request(upper_window));
  const ExitStatus upper_status = upper.wait_exit();
  EXPECT_TRUE(upper_status.exited() && upper_status.code() == 0) << upper_status;
  const auto uncovered =
      wait_image([&](const Image& i) { return differing_pixels(i, *own) == 0; }, 3s);
  ASSERT_TRUE(uncovered);
  EXPECT_EQ(differing_pixels(*uncovered, *own), 0) << "pixels that still differ from its own frame";

  // The keyboard focus went with the other window: the close box ends this one.
  close_request();
  const ExitStatus status = app->wait_exit();
  EXPECT_TRUE(status.exited() && status.code() == 0) << status;
  EXPECT_EQ(app->output(), "");
}

}  // namespace
}  // namespace e2e
