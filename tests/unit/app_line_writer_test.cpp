// Standard output's line writer over a system write that fails on demand, and the GL
// driver's debug reports that go through it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <span>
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
  // The defaults take the whole request without error; a limit of 0 makes a call that takes
  // nothing and reports no error.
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
  // Each call pops one step from the script. An error step returns 0 bytes with that errno.
  // Otherwise min(size, limit) bytes are taken, and only a nonempty take is recorded.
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

  // The fatal report names the current thread, and the retry test expects "thread 'main'" in it.
  void SetUp() override { name_main_thread(); }

  // Writes one line that must fail; returns standard error's report.
  std::string failing_line(std::initializer_list<std::string_view> pieces) {
    // Standard error is captured around the throwing call, so the report it prints can be
    // returned.
    testing::internal::CaptureStderr();
    EXPECT_THROW(write_line(writer, pieces), FatalError);
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(LineWriterTest, EachLineReachesTheSystemWholeInOneWrite) {
  // The five pieces join into one buffered line, which reaches the system in a single write.
  write_line(writer, {"sin_deg( ", "30.00000", " ) = ", "0.50000", "\n"});
  write_line(writer, {"invalid number\n"});
  EXPECT_EQ(system.writes,
            (std::vector<std::string>{"sin_deg( 30.00000 ) = 0.50000\n", "invalid number\n"}));
  EXPECT_TRUE(writer.buffer.empty());
}

TEST_F(LineWriterTest, BytesAfterTheLastLineEndWaitForTheNextLineEnd) {
  // Everything up to the last line end goes out; "c" stays buffered and becomes the start of
  // "cd\n".
  write_line(writer, {"a\nb\nc"});
  EXPECT_EQ(system.writes, (std::vector<std::string>{"a\nb\n"}));
  write_line(writer, {"d\n"});
  EXPECT_EQ(system.writes, (std::vector<std::string>{"a\nb\n", "cd\n"}));
}

TEST_F(LineWriterTest, PartialWritesAndInterruptionsStillDeliverTheWholeLine) {
  // Trace: "Tex" is taken, then EINTR is retried, then "t" is taken, then EINTR is retried again.
  // The script is then empty, so the rest "Box \"1.5\"\n" is taken whole.
  system.script = {{3, 0}, {SIZE_MAX, EINTR}, {1, 0}, {SIZE_MAX, EINTR}};
  write_line(writer, {"TextBox ", "\"1.5\"", "\n"});
  EXPECT_EQ(system.received(), "TextBox \"1.5\"\n");
  EXPECT_FALSE(writer.held);
}

TEST_F(LineWriterTest, FailedLineIsHeldAndGoesFirstWhenTheRetrySucceeds) {
  // A failed write holds the line rather than throwing.
  system.script = {{SIZE_MAX, EPIPE}};
  write_line(writer, {"first\n"});  // no fatal error: the line is held
  EXPECT_TRUE(writer.held);
  EXPECT_TRUE(system.writes.empty());

  write_line(writer, {"second", "\n"});
  EXPECT_EQ(system.writes, (std::vector<std::string>{"first\n", "second\n"}));
  EXPECT_FALSE(writer.held);
}

TEST_F(LineWriterTest, PartlyWrittenHeldLineKeepsOnlyItsRest) {
  // "held" (4 bytes) is taken before EAGAIN, so only " line\n" is held.
  system.script = {{4, 0}, {SIZE_MAX, EAGAIN}};
  write_line(writer, {"held line\n"});
  EXPECT_EQ(writer.buffer, " line\n");
  write_line(writer, {"next\n"});
  EXPECT_EQ(system.received(), "held line\nnext\n");
}

TEST_F(LineWriterTest, FailedRetryIsFatalBeforeAnyOfTheNewLine) {
  // The held line's retry fails as well, and that is fatal before any byte of "second" enters the
  // buffer.
  system.script = {{SIZE_MAX, EPIPE}, {SIZE_MAX, EPIPE}};
  write_line(writer, {"first\n"});
  const std::string report = failing_line({"second\n"});
  EXPECT_NE(report.find("thread 'main'"), std::string::npos) << report;
  EXPECT_NE(report.find("failed printing to stdout: Broken pipe (os error 32)"), std::string::npos)
      << report;
  EXPECT_TRUE(system.writes.empty());
  EXPECT_EQ(writer.buffer, "first\n");  // nothing of "second" was taken in
}

TEST_F(LineWriterTest, BufferedWriteThatTakesNothingIsHeldThenFatal) {
  // A write that takes nothing first holds the line; the same result on the retry is fatal, with
  // the buffered-data message.
  system.script = {{0, 0}, {0, 0}};
  write_line(writer, {"x\n"});
  EXPECT_TRUE(writer.held);
  const std::string report = failing_line({"y\n"});
  EXPECT_NE(report.find("failed printing to stdout: failed to write the buffered data\n"),
            std::string::npos)
      << report;
}

TEST_F(LineWriterTest, DirectWriteThatTakesNothingIsFatalAtOnce) {
  // The 1024-byte piece is written directly, and a direct write that takes nothing is fatal at
  // once, with the whole-buffer message.
  system.script = {{0, 0}};
  const std::string report = failing_line({std::string(1024, 'b'), "\n"});
  EXPECT_NE(report.find("failed printing to stdout: failed to write whole buffer\n"),
            std::string::npos)
      << report;
}

TEST_F(LineWriterTest, PieceOf1024BytesOrMoreBypassesTheBuffer) {
  const std::string big(1024, 'b');
  write_line(writer, {"head ", big, " tail\n"});
  // "head " is sent first so that order is kept; the big piece then goes alone, and " tail\n" is
  // buffered up to its line end.
  EXPECT_EQ(system.writes, (std::vector<std::string>{"head ", big, " tail\n"}));

  system.writes.clear();
  const std::string bigger = std::string(2000, 'c') + "\n";
  write_line(writer, {bigger});
  EXPECT_EQ(system.writes, (std::vector<std::string>{bigger}));
}

TEST_F(LineWriterTest, PieceThatDoesNotFitSendsTheBufferFirst) {
  const std::string start(1000, 's');
  const std::string more(100, 'm');
  // 1000 bytes fit in the buffer; the 100 more do not, so the 1000 go out first and "m…m\n"
  // becomes the next write.
  write_line(writer, {start, more, "\n"});
  EXPECT_EQ(system.writes, (std::vector<std::string>{start, more + "\n"}));
}

TEST_F(LineWriterTest, FailedHandOverOfAFullBufferIsFatalAtOnce) {
  // Sending a full buffer to make room is not a held line: EIO here is fatal at once.
  system.script = {{SIZE_MAX, EIO}};
  const std::string report = failing_line({std::string(1000, 's'), std::string(100, 'm'), "\n"});
  EXPECT_NE(report.find("failed printing to stdout: Input/output error (os error 5)"),
            std::string::npos)
      << report;
}

TEST_F(LineWriterTest, HeldLineIsTriedOnceMoreAtExitAndItsFailureIgnored) {
  // flush_at_exit tries the held line once more. In the second case that try fails too, and the
  // failure is ignored rather than thrown.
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

// The driver's debug callback writes through the sink the program installs: the report, as
// one line of the writer.
struct DebugReportTest : LineWriterTest {
  void SetUp() override {
    LineWriterTest::SetUp();
    // The sink builds the report's pieces and writes them with write_line_holding, which sends any
    // held line first.
    gl::set_debug_sink([this](std::string_view message) {
      debug_report_pieces(message, [this](std::span<const std::string_view> pieces) {
        write_line_holding(writer, pieces);
      });
    });
  }
  // Cleared so that no later test writes through the writer of a destroyed fixture.
  void TearDown() override { gl::set_debug_sink(nullptr); }

  // What the driver calls inside a GL call, here with a high-severity error.
  static void driver_reports(const char* message, GLsizei length = -1,
                             GLenum severity = GL_DEBUG_SEVERITY_HIGH) {
    // The callback is called with source API, type error and id 1; only severity and length vary.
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
  // The report goes out after the held "held\n", so both appear in that order.
  driver_reports("GL_INVALID_ENUM in glEnable(0xffff)");
  EXPECT_FALSE(writer.held);

  const std::string out = system.received();
  const std::string head = "held\n" + report_head;
  ASSERT_EQ(out.substr(0, head.size()), head) << out;
  // Then the stack trace, a line per frame naming this program, and one empty line.
  const std::string trace = out.substr(head.size());
  EXPECT_NE(trace.find("app_line_writer_test"), std::string::npos) << trace;
  // The trace must end in its only empty line: the first "\n\n" is the last two bytes.
  EXPECT_EQ(trace.find("\n\n"), trace.size() - 2) << trace;
}

// A failed write inside the driver's call never throws there: the report waits as a held line
// for the next line of our own code, which sends it first or stops with the fatal report.
TEST_F(DebugReportTest, FailureInsideTheDriverCallSurfacesAtOurNextLine) {
  system.script = {{SIZE_MAX, EPIPE}};
  // Length 35 covers exactly "GL_INVALID_ENUM in glEnable(0xffff)", so the trailing bytes never
  // enter the report and report_head still matches.
  driver_reports("GL_INVALID_ENUM in glEnable(0xffff)trailing bytes", 35);
  EXPECT_TRUE(system.writes.empty());
  EXPECT_TRUE(writer.held);
  write_line(writer, {"next\n"});
  ASSERT_EQ(system.writes.size(), 2u);
  EXPECT_EQ(system.writes[0].substr(0, report_head.size()), report_head);
  EXPECT_EQ(system.writes[0].substr(system.writes[0].size() - 2), "\n\n");
  EXPECT_EQ(system.writes[1], "next\n");

  // Output that cannot even take the held line drops the report; our next line stops.
  system.writes.clear();
  // Three failures: the first holds "held\n", the second is the retry inside the driver call,
  // which drops the report, and the third makes the next line fatal.
  system.script = {{SIZE_MAX, EPIPE}, {SIZE_MAX, EPIPE}, {SIZE_MAX, EPIPE}};
  write_line(writer, {"held\n"});
  driver_reports("GL_INVALID_ENUM in glEnable(0xffff)");
  EXPECT_EQ(writer.buffer, "held\n");
  const std::string report = failing_line({"next\n"});
  EXPECT_NE(report.find("failed printing to stdout: Broken pipe (os error 32)"), std::string::npos)
      << report;
}

TEST_F(DebugReportTest, LesserMessagesAndAMissingSinkWriteNothing) {
  // A low-severity message, a performance type and a cleared sink each produce no output.
  driver_reports("GL_INVALID_ENUM in glEnable(0xffff)", -1, GL_DEBUG_SEVERITY_LOW);
  gl::on_debug_message(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_PERFORMANCE, 1, GL_DEBUG_SEVERITY_HIGH,
                       -1, "slow path", nullptr);
  gl::set_debug_sink(nullptr);
  driver_reports("GL_INVALID_ENUM in glEnable(0xffff)");
  EXPECT_TRUE(system.writes.empty());
  EXPECT_TRUE(writer.buffer.empty());
}

TEST(LineWriterWithoutOutput, DiscardsEveryLineSilently) {
  // With no output given, every line is discarded; nothing is buffered, and nothing throws.
  LineWriter writer;  // no standard output
  EXPECT_NO_THROW(write_line(writer, {std::string(5000, 'x'), "\n"}));
  EXPECT_NO_THROW(flush_at_exit(writer));
  EXPECT_TRUE(writer.buffer.empty());
}

TEST(LineWriterOnAPipe, ReaderGoneGivesAHeldLineThenTheFatalReport) {
  name_main_thread();
  // A write to a pipe with no reader raises SIGPIPE, whose default action ends the process. The
  // test expects a broken-pipe failure instead.
  ignore_broken_pipes();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The reader is closed at once, so the very first write to the pipe fails.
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
