#pragma once
// The seven calculator panels: the light-green canvas, the heading, the input box, the
// compute button and the result line, declared anew in every pass.
#include <string>
#include <string_view>

#include "gui/gui.h"

// The five widget ids, drawn once from the GUI's generator in this order.
struct WidgetIds {
  gui::WidgetId canvas = 0;
  gui::WidgetId heading = 0;
  gui::WidgetId input_box = 0;
  gui::WidgetId button = 0;
  gui::WidgetId result_line = 0;

  static WidgetIds make(gui::Ui& ui);
};

// Each panel takes the pass over and ends it before it returns; it may change `text`
// (the input box's edits) and `result_text` (a successful click).
using Panel = void (*)(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                       std::string& result_text);

void sin_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
               std::string& result_text);
void cos_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
               std::string& result_text);
void tan_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
               std::string& result_text);
void asin_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                std::string& result_text);
void acos_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                std::string& result_text);
void atan_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                std::string& result_text);
void atan2_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                 std::string& result_text);

// One row of the mode table.
struct ModeRow {
  std::string_view name;
  Panel panel;
  std::string_view label;
  std::string_view echo_prefix;
  double (*function)(double);  // none for atan2, which takes y and x
};

// The row of a mode name; a name of no row gives the sine's.
const ModeRow& mode_row_for(std::string_view mode_name);
bool is_atan2(const ModeRow& row);

// The click steps, exposed for tests: at most one line on standard output, and a new
// result text after a successful parse.
void one_argument_click(double (*function)(double), std::string_view echo_prefix,
                        std::string_view text, std::string& result_text);
void atan2_click(std::string_view text, std::string& result_text);
