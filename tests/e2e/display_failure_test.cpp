// The display failing the program: none to reach at start, the window destroyed by
// another client, the server gone under the running program. Each ends with status 101,
// the fatal report on standard error and nothing on standard output.
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A display number that no server holds: neither its lock file nor its socket exists.
std::string display_without_server() {
  for (int n = 4242; n < 5242; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X" + number + "-lock") && !fs::exists("/tmp/.X11-unix/X" + number)) {
      return ":" + number;
    }
  }
  ADD_FAILURE() << "every display from :4242 to :5241 is taken";
  return ":4242";
}

using DisplayFailureTest = AppTest;

TEST_F(DisplayFailureTest, NoDisplayToReachEndsWithStatus101AtOnce) {
  LaunchOptions unset;
  unset.without_display = true;
  LaunchOptions no_server;
  no_server.display = display_without_server();
  struct Case {
    std::string name;
    LaunchOptions options;
    std::string wanted;  // in the report
  };
  for (const Case& c : {Case{"DISPLAY unset", unset, "display.*DISPLAY is not set"},
                        Case{"no server on " + no_server.display, no_server,
                             "display \"" + no_server.display + "\""}}) {
    SCOPED_TRACE(c.name);
    const auto began = Clock::now();
    start(c.options);
    const ExitStatus status = app->wait_exit(10s);
    EXPECT_TRUE(status.exited() && status.code() == 101) << status;
    EXPECT_LT(Clock::now() - began, 5s);
    expect_fatal_report(app->error_text(), window_step, c.wanted);
    EXPECT_EQ(app->output(), "");
  }
}

TEST_F(DisplayFailureTest, WindowDestroyedByAnotherClientEndsWithStatus101) {
  ASSERT_NO_FATAL_FAILURE(launch({}));
  // XDestroyWindow, with no close request first.
  const ToolResult destroyed =
      run_tool(server.display_name, {"xdotool", "windowclose", std::to_string(window)});
  ASSERT_TRUE(destroyed.status.exited() && destroyed.status.code() == 0) << destroyed.status;
  const ExitStatus status = app->wait_exit(10s);
  EXPECT_TRUE(status.exited() && status.code() == 101) << status << "; stderr:\n"
                                                       << app->error_text();
  expect_fatal_report(app->error_text(), refused_x_request,
                      "X server refused a request: Bad[A-Za-z]+");
  EXPECT_EQ(app->output(), "");
}

TEST_F(DisplayFailureTest, ServerGoneUnderTheProgramEndsWithStatus101) {
  ASSERT_NO_FATAL_FAILURE(launch({}));
  const std::string display_name = server.display_name;
  server.stop_under_programs();
  const ExitStatus status = app->wait_exit(10s);
  EXPECT_TRUE(status.exited() && status.code() == 101) << status << "; stderr:\n"
                                                       << app->error_text();
  expect_fatal_report(app->error_text(), lost_x_display,
                      "lost the connection to the X display " + display_name);
  EXPECT_EQ(app->output(), "");
}

}  // namespace
}  // namespace e2e
