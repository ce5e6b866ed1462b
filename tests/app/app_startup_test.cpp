// The fatal-error report, the start-up's descriptors and the command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/main/fatal.h"
#include "src/main/line_writer.h"
#include "src/main/platform.h"
#include "src/main/startup.h"

namespace {

// Keeps the two streams apart, so that a test can check that a report went to standard error and
// nothing at all went to standard output.
struct Captured {
  std::string out;
  std::string err;
};

// Runs f and expects it to throw FatalError, then returns what it wrote to each stream. Capture
// starts before f so that the whole report is caught. EXPECT_THROW only records a failure and then
// carries on, so both captures are ended even when nothing is thrown.
template <typename F>
Captured captured_failure(F&& f) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_THROW(f(), FatalError);
  Captured c;
  c.err = testing::internal::GetCapturedStderr();
  c.out = testing::internal::GetCapturedStdout();
  return c;
}

TEST(FatalReport, NamesThreadMessageAndPositionOnStandardErrorOnly) {
  name_main_thread();
  const unsigned line = __LINE__ + 1;
  const Captured c = captured_failure([] { fatal_result("not found"); });
  EXPECT_EQ(c.out, "");
  // This is the text up to the first newline. If there is none, find gives npos and substr takes
  // the whole report.
  const std::string first_line = c.err.substr(0, c.err.find('\n'));
  // An rfind starting at 0 matches only a prefix, so the thread name must open the report.
  EXPECT_EQ(first_line.rfind("thread 'main' ", 0), 0u) << c.err;
  EXPECT_NE(first_line.find("tests/app/app_startup_test.cpp:" + std::to_string(line) + ":"),
            std::string::npos)
      << c.err;
  EXPECT_NE(first_line.find("a result expected to be a success was an error: not found"),
            std::string::npos)
      << c.err;
  // The second line tells how to get a stack trace, and asks for no environment variable.
  const std::string second_line = c.err.substr(first_line.size() + 1);
  EXPECT_NE(second_line.find("stack trace"), std::string::npos) << c.err;
  EXPECT_NE(second_line.find("gdb"), std::string::npos) << c.err;
  EXPECT_EQ(c.err.back(), '\n');
  // Exactly two newlines, the last one ending the text, mean the report is two whole lines and
  // nothing more.
  EXPECT_EQ(std::count(c.err.begin(), c.err.end(), '\n'), 2);
}

TEST(FatalReport, PlainMessageIsShownAsGiven) {
  name_main_thread();
  const Captured c = captured_failure([] { fatal("wglSwapIntervalEXT failed"); });
  // The ": " before the message and the newline after it show that the message stands unchanged at
  // the end of its line, with no result wording added.
  EXPECT_NE(c.err.find(": wglSwapIntervalEXT failed\n"), std::string::npos) << c.err;
  EXPECT_EQ(c.err.find("expected to be a success"), std::string::npos) << c.err;
}

TEST(FatalReport, ExceptionLeavingAStepIsReportedAtTheStepAndGoesOnAsFatalError) {
  name_main_thread();
  // A step that returns normally hands its value back through run_step.
  EXPECT_EQ(run_step([] { return std::string("made"); }), "made");
  struct Case {
    const char* name;
    std::function<void()> step;
    const char* message;
  };
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "unexpected failure: std::bad_alloc"},
      {"a standard exception", [] { throw std::runtime_error("disk on fire"); },
       "unexpected failure: disk on fire"},
      {"anything else", [] { throw 7; }, "unexpected failure of an unknown kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This is the line of the run_step call. The report names the place of the step's call, not a
    // place inside the step.
    const unsigned line = __LINE__ + 1;
    const Captured out = captured_failure([&] { run_step(c.step); });
    EXPECT_NE(out.err.find("tests/app/app_startup_test.cpp:" + std::to_string(line) + ":"),
              std::string::npos)
        << out.err;
    EXPECT_NE(out.err.find(std::string(": ") + c.message + "\n"), std::string::npos) << out.err;
  }
  // A fatal error inside the step has made its own report: it passes through untouched.
  const Captured own = captured_failure([] { run_step([] { fatal("no pixel format"); }); });
  EXPECT_NE(own.err.find(": no pixel format\n"), std::string::npos) << own.err;
  EXPECT_EQ(own.err.find("unexpected"), std::string::npos) << own.err;
}

// Hands the vector's size and data pointer over as argc and argv. No terminating null entry is
// appended, and an empty vector gives a count of 0.
std::vector<std::string> arguments_of(std::vector<const char*> argv) {
  return command_line_arguments(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ArgumentsComeUnchangedWithTheProgramFirst) {
  // Leading spaces, commas, a multi-byte UTF-8 character and an empty argument all come back byte
  // for byte, in order.
  EXPECT_EQ(arguments_of({"quorvel", " sin", "1.0, 2.0", "\xC3\xA9", ""}),
            (std::vector<std::string>{"quorvel", " sin", "1.0, 2.0", "\xC3\xA9", ""}));
}

TEST(CommandLine, EmptyArgumentListStillHoldsTheProgram) {
  // Even with a count of 0 the result holds one entry, the program itself. The test only requires
  // the test binary's name to appear in it.
  const std::vector<std::string> arguments = arguments_of({});
  ASSERT_EQ(arguments.size(), 1u);
  EXPECT_NE(arguments[0].find("app_startup_test"), std::string::npos) << arguments[0];
}

TEST(CommandLine, ArgumentThatIsNotUtf8IsFatal) {
  name_main_thread();
  // A lone continuation byte, an overlong '/', a surrogate, beyond U+10FFFF, a cut sequence.
  for (const char* bad : {"ab\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    const Captured c = captured_failure([&] { arguments_of({"quorvel", "sin", bad}); });
    // The program is argument 0, so the third entry, the bad one, is reported as argument 2.
    EXPECT_NE(c.err.find("command-line argument 2 is not valid UTF-8"), std::string::npos) << c.err;
  }
  const Captured c = captured_failure([] { arguments_of({"quorvel", "ab\xFF"}); });
  // The invalid byte is shown as a \xFF escape inside quotes, so the report stays readable text.
  EXPECT_NE(c.err.find("\"ab\\xFF\""), std::string::npos) << c.err;
}

bool is_open(int fd) {
  // F_GETFD returns -1 for a descriptor that is not open.
  return fcntl(fd, F_GETFD) != -1;
}

// EXPECT_EXIT runs the body in a child process, so closing 0, 1 and 2 leaves the test runner
// alone, and _exit hands back the verdict. The child passes only if all three descriptors are open
// again, a file opened afterwards gets a number above 2, and standard output has no writer, so the
// write_line is dropped.
TEST(StartupDeathTest, ClosedStandardDescriptorsGetDevNullAndNoStandardOutput) {
  EXPECT_EXIT(
      {
        close(0);
        close(1);
        close(2);
        prepare_process();
        const bool all_open = is_open(0) && is_open(1) && is_open(2);
        // A file opened later never becomes standard output.
        const int file = open("/proc/self/exe", O_RDONLY);
        write_line(standard_output(), {"discarded\n"});
        _exit(all_open && file > 2 && !standard_output().write ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// Only descriptor 0 is closed. The test expects the call to report standard output present and its
// writer kept.
TEST(StartupDeathTest, OpenStandardOutputIsKept) {
  EXPECT_EXIT(
      {
        close(0);
        const bool has_output = open_missing_standard_descriptors();
        _exit(has_output && is_open(0) && standard_output().write ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
