// Passes of the main loop over a fake shell: no window, no sleeping.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "src/main/fatal.h"
#include "src/main/main_loop.h"
#include "src/main/platform.h"

namespace {

using namespace std::chrono_literals;

// One call of the panel seam: the mode row's name, the address of the text it got (tests compare
// addresses to tell which string was chosen), and the canvas rectangle read back from that pass.
struct PanelCall {
  std::string_view mode;
  const std::string* text;
  gui::Rect canvas;
};

// State shared by the fake seams: events waiting for poll or wait, the client size, a clock, a
// count of waits, the order of renderer calls, and the errors that draw and present return.
struct FakeShell {
  std::deque<shell::WindowEvent> pending;
  // Matches the 340 x 100 the ui is made with. Setting it to nullopt makes client_size report no
  // window.
  std::optional<shell::ClientSize> size = shell::ClientSize{340, 100};
  PacerClock::time_point now{};
  int waits = 0;
  std::vector<std::string> log;  // renderer and frame calls in order
  std::vector<PanelCall> panel_calls;
  std::optional<std::string> draw_error;
  std::optional<std::string> present_error;
};

// Each pass runs the real run_pass over these members. The ui, pacer and the three strings carry
// state from one pass to the next.
struct MainLoopTest : testing::Test {
  FakeShell fake;
  gui::Ui ui = gui::make_ui(340, 100);
  // Taken once, so the panel seam sets the same canvas widget in every pass.
  gui::WidgetId canvas = gui::next_widget_id(ui);
  std::string mode_name = "sin";
  std::string argument_text = "0.0";
  std::string atan2_fallback_text = "1.0,0.0";
  LoopSeams seams;
  // Assigned in SetUp only after every pacer seam is set, so it is made from the fakes.
  EventPacer pacer;

  void SetUp() override {
    // Each read of the clock moves it on by 1 ms before returning it, so the first read gives 1 ms
    // and the second 2 ms. The pacer sees time pass without any real sleeping.
    seams.pacer.now = [this] { return fake.now += 1ms; };
    // Sleeping does nothing, so pacing never blocks a test.
    seams.pacer.sleep = [](std::chrono::milliseconds) {};
    seams.pacer.poll = [this]() -> std::optional<shell::WindowEvent> {
      if (fake.pending.empty()) return std::nullopt;
      shell::WindowEvent event = fake.pending.front();
      fake.pending.pop_front();
      return event;
    };
    // A wait is counted and then behaves like poll: with nothing pending it returns nullopt
    // instead of blocking. Tests use the count to tell waiting passes from polling ones.
    seams.pacer.wait = [this]() -> std::optional<shell::WindowEvent> {
      ++fake.waits;
      return seams.pacer.poll();
    };
    seams.client_size = [this] { return fake.size; };
    // Declares one canvas, records the call with the canvas's rectangle in this pass, then ends
    // the pass. The pass is moved into end_pass, so it is not used afterwards.
    seams.panel = [this](const ModeRow& row, gui::WidgetPass pass, std::string& text) {
      gui::Canvas{}.pad(0).color(gui::rgb(0.5f, 1, 0.5f)).set(canvas, pass);
      fake.panel_calls.push_back({row.name, &text, *gui::rect_of(pass, canvas)});
      gui::end_pass(std::move(pass));
    };
    // Logs the draw list's size cut to integers, e.g. "fill 340x100".
    seams.fill = [this](const gui::DrawList& list) {
      fake.log.push_back("fill " + std::to_string(static_cast<int>(list.width)) + "x" +
                         std::to_string(static_cast<int>(list.height)));
    };
    seams.begin_frame = [this] { fake.log.push_back("begin"); };
    // Logs r+g+b and alpha with six decimals. An opaque black clear gives "clear 0.000000
    // 1.000000".
    seams.clear = [this](float r, float g, float b, float a) {
      fake.log.push_back("clear " + std::to_string(r + g + b) + " " + std::to_string(a));
    };
    // Returns draw_error; when it is set, the pass stops with a fatal error.
    seams.draw = [this] {
      fake.log.push_back("draw");
      return fake.draw_error;
    };
    seams.present = [this] {
      fake.log.push_back("present");
      return fake.present_error;
    };
    pacer = EventPacer::make(seams.pacer);
  }

  // Tests read ui, pacer and the strings after a pass, so what a pass changes shows in these
  // members.
  PassOutcome pass() {
    LoopState state{ui, pacer, mode_name, argument_text, atan2_fallback_text};
    return run_pass(state, seams);
  }
};

// A drawn frame in order: fill at the window's size, begin, an opaque black clear, draw, present.
const std::vector<std::string> one_frame{"fill 340x100", "begin", "clear 0.000000 1.000000", "draw",
                                         "present"};

TEST_F(MainLoopTest, FirstPassDeclaresThePanelAndDrawsOneBlackClearedFrame) {
  EXPECT_EQ(pass(), PassOutcome::Continue);
  ASSERT_EQ(fake.panel_calls.size(), 1u);
  EXPECT_EQ(fake.panel_calls[0].mode, "sin");
  EXPECT_EQ(fake.panel_calls[0].text, &argument_text);
  EXPECT_EQ(fake.log, one_frame);
  EXPECT_EQ(fake.waits, 0);  // the first collection never waits
}

TEST_F(MainLoopTest, CloseRequestMidBatchEndsTheLoopAndDropsTheRest) {
  pass();
  fake.log.clear();
  fake.pending = {
      shell::CursorMoved{0, 0},     shell::MouseButtonChanged{true, shell::MouseButton::Left},
      shell::CursorMoved{170, 50},  shell::CloseRequest{},
      shell::CursorMoved{340, 100}, shell::Resized{10, 10}};
  // Cleared first, so its being true afterwards shows that the handed-over input set it.
  pacer.update_needed = false;
  EXPECT_EQ(pass(), PassOutcome::Exit);
  // The three mouse inputs were handed over, in order.
  EXPECT_EQ(ui.pointer.position, (gui::Point{0, 0}));
  EXPECT_TRUE(gui::left_down(ui.pointer));
  // Window points map to centred, upward coordinates. The press at window (0, 0) becomes (0 - 170,
  // 50 - 0) = (-170, 50), and the motion to window (170, 50) becomes (0, 0).
  EXPECT_EQ(gui::button_record(ui.pointer, gui::MouseButton::Left)->position,
            (gui::Point{-170, 50}));
  EXPECT_TRUE(pacer.update_needed);
  // Nothing after the close request reached the GUI; no panel, no frame.
  EXPECT_EQ(ui.width, 340);
  EXPECT_EQ(fake.panel_calls.size(), 1u);
  EXPECT_TRUE(fake.log.empty());
}

TEST_F(MainLoopTest, EscapeReleasedEndsTheLoopButUnknownKeysAndTypedEscapeDoNot) {
  // A key press with no known Key and a typed escape character: neither ends the loop. Only
  // Escape's release does.
  fake.pending = {shell::KeyChanged{true, 9, std::nullopt}, shell::CharacterTyped{0x1B}};
  EXPECT_EQ(pass(), PassOutcome::Continue);
  fake.pending = {shell::KeyChanged{false, 9, shell::Key::Escape}, shell::CursorMoved{0, 0}};
  EXPECT_EQ(pass(), PassOutcome::Exit);
  EXPECT_EQ(ui.pointer.position, (gui::Point{0, 0}));  // the motion after it never came
}

TEST_F(MainLoopTest, ResizeIsLaidOutAndDrawnInTheSamePass) {
  pass();
  pass();
  pass();
  pass();  // the start-up's three frames are drawn by now
  fake.log.clear();
  fake.pending = {shell::Resized{500, 200}};
  pass();
  // The new size reaches the canvas in the same pass that took the Resized.
  EXPECT_EQ(fake.panel_calls.back().canvas, (gui::Rect{0, 0, 500, 200}));
  ASSERT_FALSE(fake.log.empty());
  EXPECT_EQ(fake.log.front(), "fill 500x200");
}

TEST_F(MainLoopTest, ChangeIsDrawnInThreePassesAndThenNothing) {
  int frames = 0;
  for (int i = 0; i < 5; ++i) {
    fake.log.clear();
    pass();
    if (!fake.log.empty()) ++frames;
  }
  // A change sets the redraw counter to 3, and each drawn frame takes one. Passes 4 and 5
  // therefore draw nothing.
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(fake.panel_calls.size(), 5u);  // the panel is declared in every pass
}

TEST_F(MainLoopTest, RefreshDrawsTheUnchangedPanelAgain) {
  for (int i = 0; i < 4; ++i) pass();  // the start-up's frames are drawn, the counter is 0
  ASSERT_EQ(ui.redraw_counter, 0);
  fake.log.clear();
  pass();  // waits, and the wait gives nothing: nothing to draw
  EXPECT_TRUE(fake.log.empty());
  const int waits = fake.waits;

  fake.pending = {shell::Refresh{}};
  pass();
  EXPECT_EQ(fake.log, one_frame);
  // Refresh counts as a change even though the panel is unchanged.
  EXPECT_EQ(ui.redraw_counter, 2);  // a change: set to 3, one drawn
  fake.log.clear();
  pass();  // follows without waiting, as after input
  EXPECT_EQ(fake.waits, waits);
  EXPECT_EQ(fake.log, one_frame);
}

TEST_F(MainLoopTest, PassThatHandedInputOverIsFollowedByOneThatDoesNotWait) {
  pass();
  pass();  // nothing pending and no update needed: waits, and the wait gives nothing
  EXPECT_EQ(fake.waits, 1);
  fake.pending = {shell::CursorMoved{1, 1}};
  pass();  // the poll takes the motion
  pass();  // the input asked for one more pass that does not wait
  EXPECT_EQ(fake.waits, 1);
  pass();
  // The pass after the extra non-waiting one waits again.
  EXPECT_EQ(fake.waits, 2);
  fake.pending = {shell::Moved{1, 1}};  // no input: no extra pass
  pass();
  pass();
  EXPECT_EQ(fake.waits, 3);
}

// With no client size the Resized is not applied (width stays 340) and no update is asked for, yet
// CloseRequest still ends the loop.
TEST_F(MainLoopTest, GoneWindowGivesNoInputButCloseStillEnds) {
  fake.size = std::nullopt;
  pass();
  fake.pending = {shell::Resized{20, 20}, shell::CloseRequest{}};
  EXPECT_EQ(pass(), PassOutcome::Exit);
  EXPECT_EQ(ui.width, 340);
  EXPECT_FALSE(pacer.update_needed);
}

// With "0.0", which has no comma, atan2 gets the fallback text; "1,2" has one, so atan2 gets the
// argument.
TEST_F(MainLoopTest, ModeNameChoosesThePanelAndAtan2FallsBackWithoutAComma) {
  mode_name = "atan2";
  pass();
  EXPECT_EQ(fake.panel_calls.back().mode, "atan2");
  EXPECT_EQ(fake.panel_calls.back().text, &atan2_fallback_text);
  argument_text = "1,2";
  pass();
  EXPECT_EQ(fake.panel_calls.back().text, &argument_text);
  mode_name = "acos";
  argument_text = "0.5";
  pass();
  EXPECT_EQ(fake.panel_calls.back().mode, "acos");
  EXPECT_EQ(fake.panel_calls.back().text, &argument_text);
}

TEST_F(MainLoopTest, NameOfNoModeGivesTheSinePanel) {
  // Names match exactly: upper case, a trailing space, a capital letter or an empty name all fall
  // back to sine.
  for (const char* name : {"ATAN2", "atan2 ", "Sin", ""}) {
    mode_name = name;
    pass();
    EXPECT_EQ(fake.panel_calls.back().mode, "sin") << name;
    EXPECT_EQ(fake.panel_calls.back().text, &argument_text) << name;
  }
}

// text_for_panel returns one of the two strings by reference, so addresses are compared. A lone
// "," is enough for atan2, and sine always gets the argument.
TEST(ModeDispatch, Atan2TextNeedsACommaInTheArgument) {
  std::string fallback = "1.0,0.0";
  const ModeRow& atan2 = mode_row_for("atan2");
  for (const char* text : {"0.0", "", "1;2"}) {
    std::string argument = text;
    EXPECT_EQ(&text_for_panel(atan2, argument, fallback), &fallback) << text;
    EXPECT_EQ(&text_for_panel(mode_row_for("sin"), argument, fallback), &argument) << text;
  }
  for (const char* text : {",", "1,2", "a,b,c"}) {
    std::string argument = text;
    EXPECT_EQ(&text_for_panel(atan2, argument, fallback), &argument) << text;
  }
}

TEST_F(MainLoopTest, FailedDrawOrPresentIsFatal) {
  name_main_thread();
  fake.draw_error = "glDrawElements failed";
  testing::internal::CaptureStderr();
  EXPECT_THROW(pass(), FatalError);
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("was an error: glDrawElements failed"), std::string::npos) << report;
  EXPECT_EQ(fake.log.back(), "draw");  // never presented

  fake.draw_error.reset();
  fake.present_error = "context lost";
  // Forces a frame in this pass so that present is reached.
  ui.redraw_counter = 3;
  testing::internal::CaptureStderr();
  EXPECT_THROW(pass(), FatalError);
  report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("was an error: context lost"), std::string::npos) << report;
}

// An exception of another kind than FatalError leaving a step of the pass.
struct ThrowingStep {
  const char* name;
  std::function<void(LoopSeams&)> make_throw;
  // Matched against the text of the source line the report points at.
  const char* call;  // what the source line of the step calls
};
// Names each case in test output.
void PrintTo(const ThrowingStep& step, std::ostream* out) {
  *out << step.name;
}

struct UnexpectedExceptionTest : MainLoopTest, testing::WithParamInterface<ThrowingStep> {};

// Stands for main's locals and the pass's own: what standard error held at their release.
struct ReleaseProbe {
  // Its destructor runs while the exception unwinds the try block, before the catch. Whatever
  // standard error holds then must already contain the report. GetCapturedStderr also ends the
  // capture.
  std::string& report_at_release;
  ~ReleaseProbe() { report_at_release = testing::internal::GetCapturedStderr(); }
};

// Returns the file's line `number`, counting from 1. The path is opened as given, so it is
// resolved against the working directory.
std::string source_line(const std::string& file, unsigned number) {
  std::ifstream in(file);
  std::string line;
  for (unsigned i = 0; i < number && std::getline(in, line); ++i) {
  }
  return line;
}

TEST_P(UnexpectedExceptionTest, IsReportedAtItsStepBeforeAnythingIsReleased) {
  name_main_thread();
  GetParam().make_throw(seams);
  // A pending motion gives the pass an event to hand over, so the hand-over and client_size steps
  // are reached.
  fake.pending = {shell::CursorMoved{1, 1}};
  // Stays as it is only if the probe is never destroyed.
  std::string report = "(never released)";
  testing::internal::CaptureStderr();
  try {
    const ReleaseProbe probe{report};
    pass();
    ADD_FAILURE() << "the pass went on";
  } catch (const FatalError&) {
  }
  std::smatch position;
  // The report must open with the step's file, line and column, then the exception's type.
  ASSERT_TRUE(std::regex_search(
      report, position,
      std::regex(R"(^thread 'main' stopped at (\S+):([0-9]+):[0-9]+: unexpected failure: )"
                 R"(std::bad_alloc\n)")))
      << report;
  EXPECT_EQ(position[1], "src/main/main_loop.cpp") << report;
  // The reported line must be the step that threw, found by the call text it contains.
  EXPECT_NE(source_line(position[1], std::stoul(position[2])).find(GetParam().call),
            std::string::npos)
      << "line " << position[2] << ": " << source_line(position[1], std::stoul(position[2]));
}

// Marked noreturn, so the throwing lambdas with return types need no return statement.
[[noreturn]] void out_of_memory() {
  throw std::bad_alloc();
}

// Each case replaces one seam with one that throws bad_alloc. The other seams stay the fixture's
// fakes.
INSTANTIATE_TEST_SUITE_P(
    Steps, UnexpectedExceptionTest,
    testing::Values(
        ThrowingStep{"collect",
                     [](LoopSeams& s) {
                       s.pacer.poll = []() -> std::optional<shell::WindowEvent> {
                         out_of_memory();
                       };
                     },
                     "pacer.next"},
        ThrowingStep{"hand_over",
                     [](LoopSeams& s) {
                       // client_size is called while an event is handed over, so this case throws
                       // at that step.
                       s.client_size = []() -> std::optional<shell::ClientSize> {
                         out_of_memory();
                       };
                     },
                     "hand_over_event"},
        ThrowingStep{"panel",
                     [](LoopSeams& s) {
                       s.panel = [](const ModeRow&, gui::WidgetPass, std::string&) {
                         out_of_memory();
                       };
                     },
                     "seams.panel"},
        ThrowingStep{"fill",
                     [](LoopSeams& s) { s.fill = [](const gui::DrawList&) { out_of_memory(); }; },
                     "seams.fill"},
        ThrowingStep{"begin_frame", [](LoopSeams& s) { s.begin_frame = [] { out_of_memory(); }; },
                     "seams.begin_frame"},
        ThrowingStep{
            "clear",
            [](LoopSeams& s) { s.clear = [](float, float, float, float) { out_of_memory(); }; },
            "seams.clear"},
        ThrowingStep{
            "draw",
            [](LoopSeams& s) { s.draw = []() -> std::optional<std::string> { out_of_memory(); }; },
            "seams.draw"},
        ThrowingStep{"present",
                     [](LoopSeams& s) {
                       s.present = []() -> std::optional<std::string> { out_of_memory(); };
                     },
                     "seams.present"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
