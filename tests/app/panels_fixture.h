#pragma once
// Whole passes of the real panels over the GUI core with the fake font, with standard output
// captured.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "gui/gui.h"
#include "src/main/line_writer.h"
#include "src/main/panels.h"
#include "tests/gui/gui_test_panel.h"

namespace panels_fixture {

// Captures standard output for one test: all its bytes, and each hand-over on its own.
struct CapturedOutput {
  std::string bytes;
  std::vector<std::string> writes;
  CapturedOutput() {
    standard_output().buffer.clear();
    standard_output().held = false;
    standard_output().write = [this](const char* data, std::size_t size) {
      bytes.append(data, size);
      writes.emplace_back(data, size);
      return WriteOutcome{size, 0};
    };
  }
  ~CapturedOutput() { standard_output().write = nullptr; }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
};

// A calculator at 340 x 100 driven through a real panel.
struct Calculator {
  gui::Ui ui = gui::make_ui(340, 100);
  WidgetIds ids;
  std::string text;  // the argument text
  std::string result = "0";
  const ModeRow& row;
  gui::TimePoint now{};

  Calculator(const char* mode, std::string argument)
      : text(std::move(argument)), row(mode_row_for(mode)) {
    gui::font_map(ui).insert(test_support::fake_font());
    ids = WidgetIds::make(ui);
  }

  // Window pixels to GUI coordinates.
  gui::Input at(double x, double y) const { return gui::MotionInput{x - 170, 50 - y}; }

  // One pass on `panel_text`, which the box shows and edits.
  void pass_on(const std::vector<gui::Input>& inputs, std::string& panel_text) {
    for (const gui::Input& input : inputs) gui::handle_input(ui, input, now);
    row.panel(gui::begin_pass(ui), ids, panel_text, result);
  }
  void pass(const std::vector<gui::Input>& inputs) { pass_on(inputs, text); }

  const gui::WidgetRecord& text_area() const {
    return *gui::drawn_widget(ui, gui::text_area_id(ids.input_box));
  }
};

}  // namespace panels_fixture
