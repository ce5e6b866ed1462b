// Standard output's line writer over a system write that fails on demand, and the GL
// driver's debug reports that go through it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <source_location>
#include <string>
#include <vector>

#include "gl/debug_output.h"
#include "src/main/debug_report.h"
#include "src/main/fatal.h"
#include "src/main/line_writer.h"
#include "src/main/platform.h"

namespace {

// What the next call of the fake system does: take everything, take at most `limit`
// bytes, or fail with `error`.
struct Step {
  std::size_t limit = SIZE_MAX;
  int error = 0;
};

struct FakeSystem {
  std::deque<Step> script;          // consumed one per call; empty means take everything
  std::vector<std::string> writes;  // the bytes each successful call took
  std::string received() const {
    std::string all;
    for (const std::string& w : writes) all += w;
    return all;
  }
};

struct LineWriterTest : testing::Test {
  FakeSystem system;
  LineWriter writer{[this](const char* data, std::size_t size) {
    Step step;
    if (!system.script.empty()) {
      step = system.script.front();
      system.script.pop_front();
    }
    if (step.error != 0) return WriteOutcome{0, step.error};
    const std::size_t taken = std::min(size, step.limit);
    if (taken > 0) system.writes.emplace_back(data, taken);
    return WriteOutcome{taken, 0};
  }};

  void SetUp() override { name_main_thread(); }

  // Writes one line that must fail; returns standard error's report.
  std::string failing_line(std::initializer_list<std::string_view> pieces) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(write_line(writer, pieces), FatalError);
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(LineWriterTest, EachLineReachesTheSystemWholeInOneWrite) {
  write_line(writer, {"sin_deg( ", "30.00000", " ) = ", "0.50000", "\n"});
  write_line(writer, {"invalid number\n"});
  EXPECT_EQ(system.writes,
            (std::vector<std::string>{"sin_deg( 30.00000 ) = 0.50000\n", "invalid number\n"}));
  EXPECT_TRUE(writer.buffer.empty());
}

TEST_F(LineWriterTest, BytesAfterTheLastLineEndWaitForTheNextLineEnd) {
  write_line(writer, {"a\nb\nc"});
  EXPECT_EQ(system.writes, (std::vector<std::string>{"a\nb\n"}));
  write_line(writer, {"d\n"});
  EXPECT_EQ(system.writes, (std::vector<std::string>{"a\nb\n", "cd\n"}));
}

TEST_F(LineWriterTest, PartialWritesAndInterruptionsStillDeliverTheWholeLine) {
  system.script = {{3, 0}, {SIZE_MAX, EINTR}, {1, 0}, {SIZE_MAX, EINTR}};
  write_line(writer, {"TextBox ", "\"1.5\"", "\n"});
  EXPECT_EQ(system.received(), "TextBox \"1.5\"\n");
  EXPECT_FALSE(writer.held);
}

TEST_F(LineWriterTest, FailedLineIsHeldAndGoesFirstWhenTheRetrySucceeds) {
  system.script = {{SIZE_MAX, EPIPE}};
  write_line(writer, {"first\n"});  // no fatal error: the line is held
  EXPECT_TRUE(writer.held);
  EXPECT_TRUE(system.writes.empty());

  write_line(writer, {"second", "\n"});
  EXPECT_EQ(system.writes, (std::vector<std::string>{"first\n", "second\n"}));
  EXPECT_FALSE(writer.held);
}

TEST_F(LineWriterTest, PartlyWrittenHeldLineKeepsOnlyItsRest) {
  system.script = {{4, 0}, {SIZE_MAX, EAGAIN}};
  write_line(writer, {"held line\n"});
  EXPECT_EQ(writer.buffer, " line\n");
  write_line(writer, {"next\n"});
  EXPECT_EQ(system.received(), "held line\nnext\n");
}

// A failed hand-over that stops the program: the report, and nothing of the failing line
// taken in behind what was held.
struct FatalWriteCase {
  const char* name;
  std::deque<Step> script;
  const char* held_line;  // written first and held, or null
  std::vector<std::string> pieces;
  const char* message;
  const char* left_in_buffer;  // what the buffer must still hold, or null
};
void PrintTo(const FatalWriteCase& c, std::ostream* out) {
  *out << c.name;
}

struct FatalWriteTest : LineWriterTest, testing::WithParamInterface<FatalWriteCase> {};

TEST_P(FatalWriteTest, StopsWithTheReportOfTheFailedWrite) {
  const FatalWriteCase& c = GetParam();
  system.script = c.script;
  if (c.held_line) {
    write_line(writer, {c.held_line});
    ASSERT_TRUE(writer.held);
  }
  testing::internal::CaptureStderr();
  EXPECT_THROW(write_line_from(writer,
                               [&](const PieceSink& put) {
                                 for (const std::string& piece : c.pieces) put(piece);
                               }),
               FatalError);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("thread 'main'"), std::string::npos) << report;
  EXPECT_NE(report.find(std::string("failed printing to stdout: ") + c.message + "\n"),
            std::string::npos)
      << report;
  EXPECT_TRUE(system.writes.empty());
  if (c.left_in_buffer) {
    EXPECT_EQ(writer.buffer, c.left_in_buffer);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FatalWriteTest,
                         testing::Values(FatalWriteCase{"RetryOfAHeldLineFails",
                                                        {{SIZE_MAX, EPIPE}, {SIZE_MAX, EPIPE}},
                                                        "first\n",
                                                        {"second\n"},
                                                        "Broken pipe (os error 32)",
                                                        "first\n"},
                                         FatalWriteCase{"BufferedWriteTakesNothingTwice",
                                                        {{0, 0}, {0, 0}},
                                                        "x\n",
                                                        {"y\n"},
                                                        "failed to write the buffered data",
                                                        "x\n"},
                                         FatalWriteCase{"DirectWriteTakesNothing",
                                                        {{0, 0}},
                                                        nullptr,
                                                        {std::string(1024, 'b'), "\n"},
                                                        "failed to write whole buffer",
                                                        ""},
                                         FatalWriteCase{
                                             "HandOverOfAFullBufferFails",
                                             {{SIZE_MAX, EIO}},
                                             nullptr,
                                             {std::string(1000, 's'), std::string(100, 'm'), "\n"},
                                             "Input/output error (os error 5)",
                                             nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineWriterTest, PieceOf1024BytesOrMoreBypassesTheBuffer) {
  const std::string big(1024, 'b');
  write_line(writer, {"head ", big, " tail\n"});
  EXPECT_EQ(system.writes, (std::vector<std::string>{"head ", big, " tail\n"}));

  system.writes.clear();
  const std::string bigger = std::string(2000, 'c') + "\n";
  write_line(writer, {bigger});
  EXPECT_EQ(system.writes, (std::vector<std::string>{bigger}));
}

TEST_F(LineWriterTest, PieceThatDoesNotFitSendsTheBufferFirst) {
  const std::string start(1000, 's');
  const std::string more(100, 'm');
  write_line(writer, {start, more, "\n"});
  EXPECT_EQ(system.writes, (std::vector<std::string>{start, more + "\n"}));
}

TEST_F(LineWriterTest, HeldLineIsTriedOnceMoreAtExitAndItsFailureIgnored) {
  system.script = {{SIZE_MAX, EPIPE}};
  write_line(writer, {"held\n"});
  flush_at_exit(writer);
  EXPECT_EQ(system.writes, (std::vector<std::string>{"held\n"}));

  system.writes.clear();
  system.script = {{SIZE_MAX, EPIPE}, {SIZE_MAX, EPIPE}};
  write_line(writer, {"again\n"});
  EXPECT_NO_THROW(flush_at_exit(writer));
  EXPECT_TRUE(system.writes.empty());
}

// The driver's debug callback writes through the sink as main installs it: the report, as
// one line of the writer.
struct DebugReportTest : LineWriterTest {
  void SetUp() override {
    LineWriterTest::SetUp();
    install_debug_reports(writer);
  }
  void TearDown() override {
    gl::set_debug_sink(nullptr);
    EXPECT_NO_THROW(raise_noted_fatal()) << "a stop was left noted";
  }

  // What the driver calls inside a GL call, here with a high-severity error.
  static void driver_reports(const char* message, GLsizei length = -1,
                             GLenum severity = GL_DEBUG_SEVERITY_HIGH) {
    gl::on_debug_message(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 1, severity, length, message,
                         nullptr);
  }
};

const std::string report_head =
    "Debug message with high or medium severity: `GL_INVALID_ENUM in glEnable(0xffff)`.\n"
    "Please report this error to the Quorvel developers, with the trace below.\n";

TEST_F(DebugReportTest, HeldLineComesOutBeforeTheReport) {
  system.script = {{SIZE_MAX, EPIPE}};
  write_line(writer, {"held\n"});
  ASSERT_TRUE(writer.held);
  driver_reports("GL_INVALID_ENUM in glEnable(0xffff)");
  EXPECT_FALSE(writer.held);

  const std::string out = system.received();
  const std::string head = "held\n" + report_head;
  ASSERT_EQ(out.substr(0, head.size()), head) << out;
  // Then the stack trace, a line per frame naming this program, and one empty line.
  const std::string trace = out.substr(head.size());
  EXPECT_NE(trace.find("app_line_writer_test"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("\n\n"), trace.size() - 2) << trace;
}

// Output failing under a report. Nothing may be thrown inside the driver's call, so a
// failure that stops the program is noted there and raised when the step that made the
// call returns; the buffer never holds more than its 1024 bytes.
struct FailingReportCase {
  std::string name;
  bool line_held_before = false;  // our own line "held\n" failed before the report
  std::size_t head_size = 0;      // of the report's first two lines; 0: a short message
  std::deque<Step> script;        // the system's answers to the report's writes
  std::string stop;               // the failure the program stops with; empty: it goes on
  bool head_held = false;         // the report's first lines wait in the buffer
};
void PrintTo(const FailingReportCase& c, std::ostream* out) {
  *out << c.name;
}

// A driver's message that makes the report's head `size` bytes long.
std::string message_for_head(std::size_t size) {
  return std::string(size - gl::debug_report_head("").size(), 'm');
}

struct FailingReportTest : DebugReportTest, testing::WithParamInterface<FailingReportCase> {};

TEST_P(FailingReportTest, StopsAtTheEndOfTheStepOrGoesOn) {
  const FailingReportCase& c = GetParam();
  if (c.line_held_before) {
    system.script = {{SIZE_MAX, EPIPE}};
    write_line(writer, {"held\n"});
    ASSERT_TRUE(writer.held);
  }
  system.script = c.script;
  const std::string message =
      c.head_size == 0 ? "GL_INVALID_ENUM in glEnable(0xffff)" : message_for_head(c.head_size);
  const std::string head = gl::debug_report_head(message);

  const std::source_location step = std::source_location::current();
  testing::internal::CaptureStderr();
  bool stopped = false;
  try {
    run_step([&] { driver_reports(message.c_str()); }, step);
  } catch (const FatalError&) {
    stopped = true;
  }
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_LE(writer.buffer.size(), line_buffer_size);

  if (!c.stop.empty()) {
    ASSERT_TRUE(stopped) << "went on; the buffer holds " << writer.buffer.size() << " bytes";
    const std::string position =
        std::string(step.file_name()) + ':' + std::to_string(step.line()) + ':';
    EXPECT_EQ(report.rfind("thread 'main' stopped at " + position, 0), 0u) << report;
    EXPECT_NE(report.find(": failed printing to stdout: " + c.stop + "\n"), std::string::npos)
        << report;
    EXPECT_EQ(system.received(), "");
    EXPECT_EQ(writer.buffer, (c.line_held_before ? "held\n" : "") + (c.head_held ? head : ""));
    return;
  }
  ASSERT_FALSE(stopped) << report;
  EXPECT_EQ(report, "");
  const std::string out = system.received();
  const std::string expected_start = (c.line_held_before ? "held\n" : "") + head;
  EXPECT_EQ(out.substr(0, expected_start.size()), expected_start);
  EXPECT_EQ(out.substr(out.size() - 2), "\n\n");
  EXPECT_TRUE(writer.buffer.empty());
  EXPECT_FALSE(writer.held);
}

INSTANTIATE_TEST_SUITE_P(
    Output, FailingReportTest,
    testing::ValuesIn(std::vector<FailingReportCase>{
        // The held line is handed over first; failing again, it stops the program before
        // any of the report is written.
        {"HeldLineFailsAgain", true, 0, {{SIZE_MAX, EPIPE}}, "Broken pipe (os error 32)", false},
        {"HeldLineTakesNothingAgain",
         true,
         0,
         {{0, 0}},
         "failed to write the buffered data",
         false},
        {"HeldLineGoesThisTime", true, 0, {}, "", false},
        // The report's own first line end fails: held, like any line. Its next bytes hand
        // the held ones over first.
        {"HeadHeldThenSent", false, 0, {{SIZE_MAX, EPIPE}}, "", false},
        {"HeadHeldThenFailsAgain",
         false,
         0,
         {{SIZE_MAX, EPIPE}, {SIZE_MAX, EIO}},
         "Input/output error (os error 5)",
         true},
        // Held near the buffer's size: the next piece would not fit behind it.
        {"PieceDoesNotFitBehindTheHeldHead",
         false,
         1020,
         {{SIZE_MAX, EPIPE}, {SIZE_MAX, EPIPE}},
         "Broken pipe (os error 32)",
         true},
        // A head of 1024 bytes or more goes to the system directly: its failure stops.
        {"LongHeadFailsDirectly",
         false,
         2000,
         {{SIZE_MAX, EPIPE}},
         "Broken pipe (os error 32)",
         false},
        {"LongHeadTakesNothingDirectly",
         false,
         2000,
         {{0, 0}},
         "failed to write whole buffer",
         false},
        {"LongHeadGoesDirectly", false, 2000, {}, "", false},
    }),
    [](const auto& info) { return info.param.name; });

// Outside a step, the noted stop is raised by the next line written, before any of it.
TEST_F(DebugReportTest, NotedStopIsRaisedByTheNextLineBeforeAnyOfIt) {
  system.script = {{SIZE_MAX, EPIPE}};
  write_line(writer, {"held\n"});
  system.script = {{SIZE_MAX, EPIPE}};
  driver_reports("GL_INVALID_ENUM in glEnable(0xffff)");
  const std::string report = failing_line({"next\n"});
  EXPECT_NE(report.find("failed printing to stdout: Broken pipe (os error 32)"), std::string::npos)
      << report;
  EXPECT_TRUE(system.writes.empty());
  EXPECT_EQ(writer.buffer, "held\n");
}

TEST_F(DebugReportTest, LesserMessagesAndAMissingSinkWriteNothing) {
  driver_reports("GL_INVALID_ENUM in glEnable(0xffff)", -1, GL_DEBUG_SEVERITY_LOW);
  gl::on_debug_message(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_PERFORMANCE, 1, GL_DEBUG_SEVERITY_HIGH,
                       -1, "slow path", nullptr);
  gl::set_debug_sink(nullptr);
  driver_reports("GL_INVALID_ENUM in glEnable(0xffff)");
  EXPECT_TRUE(system.writes.empty());
  EXPECT_TRUE(writer.buffer.empty());
}

TEST(LineWriterWithoutOutput, DiscardsEveryLineSilently) {
  LineWriter writer;  // no standard output
  EXPECT_NO_THROW(write_line(writer, {std::string(5000, 'x'), "\n"}));
  EXPECT_NO_THROW(flush_at_exit(writer));
  EXPECT_TRUE(writer.buffer.empty());
}

TEST(LineWriterOnAPipe, ReaderGoneGivesAHeldLineThenTheFatalReport) {
  name_main_thread();
  ignore_broken_pipes();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  LineWriter writer{descriptor_write(fds[1])};
  write_line(writer, {"asin_deg( 0.50000 ) = 30.00000\n"});
  EXPECT_TRUE(writer.held);
  testing::internal::CaptureStderr();
  EXPECT_THROW(write_line(writer, {"invalid number\n"}), FatalError);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("failed printing to stdout: Broken pipe (os error 32)"), std::string::npos)
      << report;
  close(fds[1]);
}

}  // namespace
