// The compute button: what a click writes and shows, where the line goes, and the looks.
#include <algorithm>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// One launch: the case name, the arguments after the program name, and the exact standard output
// that a single click must produce.
struct ComputeCase {
  std::string name;
  std::vector<std::string> args;
  std::string line;
};
// gtest uses this to print a case in failure messages, giving only its name instead of its bytes.
void PrintTo(const ComputeCase& c, std::ostream* out) {
  *out << c.name;
}

class ComputeTest : public AppTest, public ::testing::WithParamInterface<ComputeCase> {};

TEST_P(ComputeTest, ClickWritesTheLineAndShowsTheResult) {
  ASSERT_NO_FATAL_FAILURE(launch(GetParam().args));
  const auto before = screenshot();
  ASSERT_TRUE(before);
  // This is the width of the result line's ink before the click. A larger width later shows that
  // the new result was drawn.
  const int width_before = result_ink(*before).width();

  click(button_x, button_y);
  // wait_output_size waits for that many bytes. Comparing them with the whole line checks both the
  // content and that no extra byte came first.
  EXPECT_EQ(app->wait_output_size(GetParam().line.size()), GetParam().line);
  // Screenshots are polled, since the frame showing the result may reach the screen after the line
  // is written.
  const auto after =
      wait_image([&](const Image& i) { return result_ink(i).width() > width_before; });
  ASSERT_TRUE(after);
  EXPECT_GT(result_ink(*after).width(), width_before)
      << "the result line still shows " << result_ink(*after);

  // After a clean exit the output is still that single line, so shutdown added nothing.
  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), GetParam().line);
}

// The last lambda turns each case's name into the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Modes, ComputeTest,
    ::testing::Values(
        ComputeCase{"Sin30", {"sin", "30"}, sin30_line},
        ComputeCase{"Cos60", {"cos", "60"}, "cos_deg( 60.00000 ) = 0.50000\n"},
        ComputeCase{"Tan90", {"tan", "90"}, "tan_deg( 90.00000 ) = 16331239353195370.00000\n"},
        ComputeCase{"Asin2", {"asin", "2"}, "asin_deg( 2.00000 ) = NaN\n"},
        ComputeCase{"AcosMinus1", {"acos", "-1"}, "acos_deg( -1.00000 ) = 180.00000\n"},
        ComputeCase{"AtanInf", {"atan", "inf"}, "atan_deg( inf ) = 90.00000\n"},
        ComputeCase{"Atan2Fallback", {"atan2"}, "atan2_deg( 1.00000 , 0.00000 ) = 90.00000\n"},
        ComputeCase{
            "Atan2ThreeFour", {"atan2", "3,4"}, "atan2_deg( 3.00000 , 4.00000 ) = 36.86990\n"},
        // Names outside the mode table, compared exactly, give the sine.
        ComputeCase{"UpperCaseAtan2IsSin", {"ATAN2", "30"}, sin30_line},
        ComputeCase{"CapitalSinIsSin", {"Sin", "30"}, sin30_line},
        ComputeCase{"EmptyModeIsSin", {"", "30"}, sin30_line}),
    [](const auto& info) { return info.param.name; });

class InvalidNumberTest : public AppTest, public ::testing::WithParamInterface<ComputeCase> {};

TEST_P(InvalidNumberTest, ClickWritesOnlyTheFailureLineAndKeepsTheResult) {
  ASSERT_NO_FATAL_FAILURE(launch(GetParam().args));
  const auto before = screenshot();
  ASSERT_TRUE(before);

  click(button_x, button_y);
  // 15 bytes is exactly the length of "invalid number\n".
  EXPECT_EQ(app->wait_output_size(15), "invalid number\n");
  // The idle look comes in a pass after the click's, so its frame is on the screen by then.
  move(canvas_x, canvas_y);
  const auto after = wait_image([](const Image& i) { return button_fill_is(i, idle_fill); });
  ASSERT_TRUE(after);
  ASSERT_TRUE(button_fill_is(*after, idle_fill));
  // Every pixel in rows 66 to 98 and columns 1 to 338 must match the shot taken before the click,
  // showing that the earlier result is still drawn.
  for (int y = 66; y < 99; ++y) {
    for (int x = 1; x < 339; ++x) {
      ASSERT_EQ(after->at(x, y), before->at(x, y))
          << "the result line changed at " << x << ", " << y;
    }
  }

  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), "invalid number\n");
}

INSTANTIATE_TEST_SUITE_P(Texts, InvalidNumberTest,
                         ::testing::Values(ComputeCase{"Letters", {"sin", "abc"}, ""},
                                           ComputeCase{"Atan2ThreeParts", {"atan2", "1,2,3"}, ""}),
                         [](const auto& info) { return info.param.name; });

using OutputTest = AppTest;

// The line must reach the file while the program is still running, so file output is not held back
// until exit.
TEST_F(OutputTest, FileHoldsTheWholeLineWhileTheProgramRuns) {
  LaunchOptions options;
  options.args = {"sin", "30"};
  options.stdout_mode = StdoutMode::file;
  ASSERT_NO_FATAL_FAILURE(launch_with(options));
  click(button_x, button_y);
  // The file is polled for up to 10 seconds.
  EXPECT_TRUE(wait_until([&] { return read_file(app->stdout_file()) == sin30_line; }, 10s))
      << "the file holds \"" << read_file(app->stdout_file()) << "\"";
  EXPECT_TRUE(app->running());
  escape_and_expect_clean_exit();
  EXPECT_EQ(read_file(app->stdout_file()), sin30_line);
}

TEST_F(OutputTest, FailingWritesStopTheProgramAtTheNextLine) {
  // The system's own text of each failure; on Windows as Wine words them, and a pipe
  // without a reader is "being closed" or "not connected" depending on when the write
  // meets it.
  const struct {
    const char* name;
    StdoutMode mode;
    std::vector<std::string> errors;
    std::vector<std::string> windows_errors;
  } cases[] = {
      {"pipe without a reader",
       StdoutMode::pipe,
       {"Broken pipe (os error 32)"},
       {"The pipe is being closed. (os error 232)", "Pipe not connected. (os error 233)"}},
      {"full disk",
       StdoutMode::full,
       {"No space left on device (os error 28)"},
       {"Disk full. (os error 112)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOptions options;
    options.args = {"sin", "30"};
    options.stdout_mode = c.mode;
    ASSERT_NO_FATAL_FAILURE(launch_with(options));
    const auto before = screenshot();
    ASSERT_TRUE(before);
    const int width_before = result_ink(*before).width();
    // With the read end closed, every later write to the pipe fails.
    if (c.mode == StdoutMode::pipe) app->close_reader();

    // The first failing line is held; the program goes on and shows the result.
    click(button_x, button_y);
    const auto after =
        wait_image([&](const Image& i) { return result_ink(i).width() > width_before; });
    ASSERT_TRUE(after);
    EXPECT_GT(result_ink(*after).width(), width_before);
    // The program must still be running 300 ms after the first failed line. A stop within that
    // time means it ended on the first failure.
    EXPECT_FALSE(wait_until([&] { return !app->running(); }, 300ms))
        << "ended after the first failing line: " << app->wait_exit() << "; stderr:\n"
        << app->error_text();

    // The next line meets the held one still failing: a fatal error.
    click(button_x, button_y);
    const ExitStatus status = app->wait_exit();
    // The test expects a normal exit with code 101 after the second failing line.
    EXPECT_TRUE(status.exited() && status.code() == 101) << status;
    const std::string report = app->error_text();
    // Under Wine the error texts are the Windows ones, and a closed pipe may give either of two
    // texts.
    const std::vector<std::string>& errors = under_wine() ? c.windows_errors : c.errors;
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& error) {
      return report.find("failed printing to stdout: " + error + "\n") != std::string::npos;
    })) << report;
    // The report must place the failure at computation_line_write, and its message must match the
    // pattern.
    expect_fatal_report(report, computation_line_write, "^failed printing to stdout: ");
  }
}

TEST_F(OutputTest, ClosedStdoutWritesNothingAnywhere) {
  // A private copy of the assets, so that a write into the font file would show.
  TempDir directory;
  // The font is copied into a fresh directory that becomes the program's working directory.
  const fs::path copy = directory.path / "assets/fonts/NotoSans/NotoSans-Regular.ttf";
  const std::string font = read_file(font_path());
  write_file(copy, font);

  LaunchOptions options;
  options.args = {"sin", "30"};
  options.directory = directory.path;
  options.stdout_mode = StdoutMode::closed;
  ASSERT_NO_FATAL_FAILURE(launch_with(options));
  // compute_twice_unseen clicks to compute twice while standard output is closed.
  ASSERT_NO_FATAL_FAILURE(compute_twice_unseen());
  EXPECT_TRUE(app->running());
  EXPECT_EQ(app->error_text(), "");

  escape_and_expect_clean_exit();
  EXPECT_EQ(app->error_text(), "");
  // With descriptor 1 closed, a file the program opened could take that number. An unchanged font
  // file and no new file in the directory show that the two lines were written nowhere.
  EXPECT_TRUE(read_file(copy) == font) << "the font file changed";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory.path))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"assets"}) << "a new file in the working directory";
}

using ButtonTest = AppTest;

TEST_F(ButtonTest, IdleHoverAndPressLooks) {
  ASSERT_NO_FATAL_FAILURE(launch({"sin", "30"}));
  const auto idle = screenshot();
  ASSERT_TRUE(idle);
  // These are two points inside the button, clear of its border.
  EXPECT_EQ(idle->at(190, 40), idle_fill);
  EXPECT_EQ(idle->at(300, 58), idle_fill);
  // The 2-pixel border inside the button's rectangle, x 185..310, y 35..65.
  for (const auto& [x, y] : {std::pair{185, 50},
                             {186, 50},
                             {308, 50},
                             {309, 50},
                             {200, 35},
                             {200, 36},
                             {200, 63},
                             {200, 64}}) {
    EXPECT_EQ(idle->at(x, y), border_green) << x << ", " << y;
  }
  // Columns 184 and 310 and rows 34 and 65 show the canvas. So the button's rectangle ends before
  // x 310 and y 65.
  EXPECT_EQ(idle->at(184, 50), canvas_green);
  EXPECT_EQ(idle->at(310, 50), canvas_green);
  // Column 187 is the first pixel past the 2-pixel border, and it already shows the fill.
  EXPECT_EQ(idle->at(187, 50), idle_fill);
  EXPECT_EQ(idle->at(200, 34), canvas_green);
  EXPECT_EQ(idle->at(200, 65), canvas_green);

  move(button_x, button_y);
  auto hover = wait_image([](const Image& i) { return button_fill_is(i, hover_fill); });
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->at(190, 40), hover_fill);
  EXPECT_EQ(hover->at(300, 58), hover_fill);
  EXPECT_EQ(hover->at(185, 50), border_green);
  EXPECT_EQ(hover->at(200, 64), border_green);

  // The button is pressed and not yet released. The press look must show, but no line may be
  // written.
  xdotool({"mousedown", "1"});
  const auto press = wait_image([](const Image& i) { return button_fill_is(i, press_fill); });
  ASSERT_TRUE(press);
  EXPECT_EQ(press->at(190, 40), press_fill);
  EXPECT_EQ(press->at(300, 58), press_fill);
  EXPECT_EQ(press->at(186, 50), border_green);
  EXPECT_EQ(press->at(200, 35), border_green);
  EXPECT_EQ(app->output(), "") << "a press alone made a click";

  xdotool({"mouseup", "1"});
  EXPECT_EQ(app->wait_output_size(sin30_line.size()), sin30_line);
  // After the release, with the pointer still over the button, the look goes back to hover.
  hover = wait_image([](const Image& i) { return button_fill_is(i, hover_fill); });
  ASSERT_TRUE(hover);
  EXPECT_TRUE(button_fill_is(*hover, hover_fill));

  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), sin30_line);
}

TEST_F(ButtonTest, ReleaseOutsideTheWindowMakesNoClickAndKeepsThePressLook) {
  ASSERT_NO_FATAL_FAILURE(launch({"sin", "30"}));
  move(button_x, button_y);
  xdotool({"mousedown", "1"});
  ASSERT_TRUE(wait_image([](const Image& i) { return button_fill_is(i, press_fill); }));

  // Leave the window with the button held and let go out there.
  const auto origin = root_position(server.display, window);
  ASSERT_TRUE(origin);
  const Size screen = screen_size(server.display);
  // This puts the pointer one window width to the right of the button's column.
  const int outside_x = origin->width + button_x;
  // It goes 160 pixels below the window's top when the screen has that much room below, and
  // otherwise 60 pixels above the top, so the pointer always lands off the window.
  const int outside_y =
      origin->height + 100 + 60 < screen.height ? origin->height + 160 : origin->height - 60;
  ASSERT_GE(outside_y, 0);
  xdotool({"mousemove", std::to_string(outside_x), std::to_string(outside_y)});
  xdotool({"mouseup", "1"});
  Image offending;
  // image_holds requires the press look in every frame for 400 ms, and stores in offending the
  // first frame that lacks it.
  EXPECT_TRUE(
      image_holds([](const Image& i) { return button_fill_is(i, press_fill); }, 400ms, &offending))
      << "the press look went after a release outside: " << offending.at(190, 40);

  // Back in, over the canvas, without a button: still the press look, still no click.
  move(canvas_x, canvas_y);
  EXPECT_TRUE(
      image_holds([](const Image& i) { return button_fill_is(i, press_fill); }, 400ms, &offending))
      << "the press look went when the pointer came back: " << offending.at(190, 40);
  // Neither the release outside nor the return over the canvas has written any line.
  EXPECT_EQ(app->output(), "");

  // A press and release inside, on the canvas, ends it without a click.
  click(canvas_x, canvas_y);
  // A full press and release inside the window, on the canvas, clears the held press and brings
  // back the idle look, with no click.
  const auto idle = wait_image([](const Image& i) { return button_fill_is(i, idle_fill); });
  ASSERT_TRUE(idle);
  EXPECT_TRUE(button_fill_is(*idle, idle_fill)) << idle->at(190, 40);
  EXPECT_EQ(app->output(), "");

  // The button still works.
  click(button_x, button_y);
  // After all of this, a click on the button still writes exactly one line.
  EXPECT_EQ(app->wait_output_size(sin30_line.size()), sin30_line);
  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), sin30_line);
}

}  // namespace
}  // namespace e2e
