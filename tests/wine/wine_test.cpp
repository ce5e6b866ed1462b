// What only the Windows program has, under Wine: a command line of any UTF-16 (started by
// quorvel_launch.exe, since a Linux argument list cannot carry a lone surrogate), standard
// handles the process was started without, the console that Wine gives it on a terminal,
// and the release zip unpacked.
#include <thread>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class WineTest : public AppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(under_wine()) << "runs against quorvel.exe only (QUORVEL_E2E_LAUNCHER=wine)";
    // The characters typed here on a key of their own before Wine reads the keyboard map.
    ASSERT_TRUE(server.client->put_on_key("grave", {"eacute", "EuroSign"}));
  }

  // Waits for the end, failing the test if a window ever showed meanwhile.
  ExitStatus exit_without_window() {
    bool window_seen = false;
    wait_until(
        [&] {
          window_seen = window_seen || server.client->find_window("Quorvel_GUI").has_value();
          return !app->running();
        },
        30s);
    EXPECT_FALSE(window_seen) << "a window showed";
    return app->wait_exit();
  }
};

TEST_F(WineTest, LoneSurrogateInAnArgumentEndsAtTheFirstStepWithoutAWindow) {
  const struct {
    std::string line;
    std::string report;
  } cases[] = {
      {"quorvel.exe sin \\uD800",
       "command-line argument 2 is not valid Unicode: lone surrogate U\\+D800 at UTF-16 code unit "
       "0"},
      {"quorvel.exe a\\uDE00b",
       "command-line argument 1 is not valid Unicode: lone surrogate U\\+DE00 at UTF-16 code unit "
       "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    LaunchOptions options;
    options.windows_command_line = c.line;
    start(options);
    const ExitStatus status = exit_without_window();
    EXPECT_TRUE(status.exited() && status.code() == 101) << status << "; stderr:\n"
                                                         << app->error_text();
    expect_fatal_report(app->error_text(), arguments_step, c.report);
    EXPECT_EQ(app->output(), "");
  }
}

TEST_F(WineTest, ArgumentsOfAnyUnicodeReachTheProgramWhole) {
  // A pair of surrogates is one character; the quotes group the blank into the argument.
  LaunchOptions options;
  options.windows_command_line = "quorvel.exe asin \"\\u00E9\\u20AC\\uD83D\\uDE00 x\" ignored";
  ASSERT_NO_FATAL_FAILURE(launch_with(options));
  click(text_end_x, text_y);
  key({"Return"});
  const std::string echo = "TextBox \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 x\"\n";
  EXPECT_EQ(app->wait_output_size(echo.size()), echo);
  click(button_x, button_y);
  EXPECT_EQ(app->wait_output_size(echo.size() + 15), echo + "invalid number\n");
  escape_and_expect_clean_exit();
}

TEST_F(WineTest, WithoutStandardHandlesLinesAndReportsGoNowhere) {
  LaunchOptions options;
  options.windows_command_line = "quorvel.exe sin 30";
  options.without_stdout_handle = true;
  options.without_stderr_handle = true;
  ASSERT_NO_FATAL_FAILURE(launch_with(options));
  ASSERT_NO_FATAL_FAILURE(compute_twice_unseen());
  EXPECT_TRUE(app->running());
  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), "");
  EXPECT_EQ(app->error_text(), "");

  // A fatal error with nowhere to report it still ends with its status.
  TempDir empty;
  LaunchOptions no_assets = options;
  no_assets.directory = empty.path;
  start(no_assets);
  const ExitStatus status = app->wait_exit(30s);
  EXPECT_TRUE(status.exited() && status.code() == 101) << status;
  EXPECT_EQ(app->error_text(), "");
}

TEST_F(WineTest, OnAConsoleLinesAndTypedCharactersComeThroughAsThemselves) {
  LaunchOptions options;
  options.args = {"sin", "30"};
  options.on_terminal = true;
  ASSERT_NO_FATAL_FAILURE(launch_with(options));
  click(button_x, button_y);
  EXPECT_TRUE(wait_until(
      [&] { return app->output().find("sin_deg( 30.00000 ) = 0.50000") != std::string::npos; },
      10s))
      << "the terminal shows: " << ::testing::PrintToString(app->output());
  // Wine's console draws on the terminal with escape sequences of its own: the program wrote
  // to a console, not straight to the terminal.
  EXPECT_NE(app->output().find("\x1b["), std::string::npos);

  // Each character comes from a key of its own (SetUp), so none is lost however busy the
  // machine: Wine reads a key that xdotool maps for the moment only when it gets to it.
  click(text_end_x, text_y);
  key({"ctrl+a"});
  type(
      "\xC3\xA9\xE2\x82\xAC"
      "a");
  key({"Return"});
  const std::string echo =
      "TextBox \"\xC3\xA9\xE2\x82\xAC"
      "a\"";
  wait_until(
      [&] {
        const std::size_t at = app->output().find("TextBox");
        return at != std::string::npos && app->output().find('\n', at) != std::string::npos;
      },
      10s);
  EXPECT_NE(app->output().find(echo), std::string::npos)
      << "the terminal shows: " << ::testing::PrintToString(app->output());
  escape_and_expect_clean_exit();
}

TEST_F(WineTest, MinimisedWindowOfNoSizeRunsOnAndCloses) {
  ASSERT_NO_FATAL_FAILURE(launch({"sin", "30"}));
  // The system menu's Minimize: the client area becomes 0 x 0 (WM_SIZE, SIZE_MINIMIZED).
  move(canvas_x, canvas_y);
  key({"alt+space"});
  std::this_thread::sleep_for(500ms);
  key({"n"});
  EXPECT_FALSE(wait_until([&] { return !app->running(); }, 1500ms))
      << "ended when minimised: " << app->wait_exit() << "; stderr:\n"
      << app->error_text();
  close_request();
  const ExitStatus status = app->wait_exit();
  EXPECT_TRUE(status.exited() && status.code() == 0) << status << "; stderr:\n"
                                                     << app->error_text();
  EXPECT_EQ(app->output(), "");
}

TEST_F(WineTest, ReleaseZipRunsWhereItIsUnpacked) {
  const fs::path zip = program_path().parent_path() / "quorvel-windows-x86_64.zip";
  ASSERT_TRUE(fs::exists(zip)) << zip;
  TempDir unpacked;
  const fs::path folder = unpacked.path /
                          "T\xC3\xA9l\xC3\xA9"
                          "chargements";
  fs::create_directories(folder);
  const ToolResult unzipped =
      run_tool(server.display_name, {"unzip", "-q", zip.string(), "-d", folder.string()});
  ASSERT_TRUE(unzipped.status.exited() && unzipped.status.code() == 0) << unzipped.status;

  // Started as its README.txt says: from the folder that holds it, where the search for
  // the assets begins.
  const std::string readme = read_file(folder / "quorvel-windows-x86_64/README.txt");
  EXPECT_NE(readme.find("Start it from this folder, the one that holds quorvel.exe and this "
                        "file"),
            std::string::npos)
      << readme;
  LaunchOptions options;
  options.program = folder / "quorvel-windows-x86_64/quorvel.exe";
  options.directory = folder / "quorvel-windows-x86_64";
  options.args = {"acos", "-1"};
  ASSERT_NO_FATAL_FAILURE(launch_with(options));
  click(button_x, button_y);
  const std::string line = "acos_deg( -1.00000 ) = 180.00000\n";
  EXPECT_EQ(app->wait_output_size(line.size()), line);
  escape_and_expect_clean_exit();
}

}  // namespace
}  // namespace e2e
