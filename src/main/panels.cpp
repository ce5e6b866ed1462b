/*
 * Builds the calculator's panels. Each panel shares one frame: a canvas, a heading, a text box, a
 * button and a result line, declared in that order in every pass, plus a click step of its own. A
 * constant table of mode rows ties each name to its panel, button label, echo prefix and degree
 * function. A click parses the text, stores the five-decimal result in the shared result text, and
 * writes either an echo line or "invalid number" to standard output. Unknown mode names fall back
 * to the sin row, and names used in code are checked at compile time.
 */
#include "src/main/panels.h"

#include <array>
#include <optional>
#include <variant>

#include "degree_trig/degree_trig.h"
#include "src/main/debug_form.h"
#include "src/main/line_writer.h"
#include "src/main/number_text.h"

namespace {

constexpr gui::Color field_green = gui::rgb(0.5f, 0.9f, 0.5f);
constexpr gui::Color border_green = gui::rgb(0.0f, 0.8f, 0.0f);
constexpr gui::Color button_fill = gui::rgb(0.9f, 0.99f, 0.9f);

void write_failure_line() {
  write_line(standard_output(), {"invalid number", "\n"});
}

// The frame every panel shares; `click` runs in a pass whose button counted a click.
template <class ClickStep>
void panel_frame(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                 std::string& result_text, std::string_view label, ClickStep click) {
  gui::Canvas{}.pad(0).color(field_green).set(ids.canvas, pass);
  // Two widgets of row_width sit with 30 on the left, 30 between them and 30 on the right, which
  // makes 90. For example, a width of 340 gives (340 - 90) / 2 = 125 each.
  const double width = gui::rect_of(pass, ids.canvas)->w;
  const double row_width = (width - 90) / 2;

  // "Calculuator" is the heading's own spelling, shown as it is.
  gui::Text{"Quorvel Calculuator"}
      .font_size(20)
      .color(gui::white)
      .mid_top_with_margin_on(ids.canvas, 5)
      .set(ids.heading, pass);

  // The box's events act before the button is declared, so a click in the same pass
  // works on the edited text and an Enter's line comes before the computation line.
  const std::vector<gui::TextBoxEvent> events = gui::TextBox{text}
                                                    .font_size(15)
                                                    .w_h(row_width, 30)
                                                    .mid_left_with_margin_on(ids.canvas, 30)
                                                    .border(2)
                                                    .border_color(border_green)
                                                    .color(gui::white)
                                                    .set(ids.input_box, pass);
  // Events are taken in their order. An update replaces the text at once, so a later non-update
  // event in the same batch prints the text as already edited.
  for (const gui::TextBoxEvent& event : events) {
    if (const auto* update = std::get_if<gui::TextBoxUpdate>(&event)) {
      text = update->text;
    } else {
      // In runs: a long text goes through the buffer like any other line's pieces.
      write_line_from(standard_output(), [&text](const PieceSink& put) {
        put("TextBox ");
        debug_form_pieces(text, put);
        put("\n");
      });
    }
  }

  // Declaring the button reads its clicks for this pass. Any positive count, however large, runs
  // the click step only once.
  const std::uint16_t clicks = gui::Button{}
                                   .w_h(row_width, 30)
                                   .right_from(ids.input_box, 30)
                                   .label(std::string(label))
                                   .color(button_fill)
                                   .border(2)
                                   .border_color(border_green)
                                   .set(ids.button, pass);
  if (clicks > 0) click(text, result_text);

  // Declared after the click step, so a new result shows in this very pass.
  gui::Text{result_text}
      .font_size(20)
      .color(gui::white)
      .mid_bottom_with_margin_on(ids.canvas, 10)
      .set(ids.result_line, pass);
  // The pass is consumed here, so each panel ends the pass it was handed, as the loop's panel seam
  // expects.
  gui::end_pass(std::move(pass));
}

void one_argument_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                        std::string& result_text, const ModeRow& row) {
  panel_frame(std::move(pass), ids, text, result_text, row.label,
              [&row](const std::string& clicked_text, std::string& result) {
                one_argument_click(row.function, row.echo_prefix, clicked_text, result);
              });
}

// Fields in order are name, panel, label, echo prefix and function. The atan2 row's function is
// null because atan2_panel calls atan2_click and never reads it. find_row returns the first match,
// so a repeated name would hide every later row of that name.
constexpr std::array<ModeRow, 7> mode_table{{
    {"sin", sin_panel, "sin_deg !", "sin_deg( ", sin_deg},
    {"cos", cos_panel, "cos_deg !", "cos_deg( ", cos_deg},
    {"tan", tan_panel, "tan_deg !", "tan_deg( ", tan_deg},
    {"asin", asin_panel, "asin_deg !", "asin_deg( ", asin_deg},
    {"acos", acos_panel, "acos_deg !", "acos_deg( ", acos_deg},
    {"atan", atan_panel, "atan_deg !", "atan_deg( ", atan_deg},
    {"atan2", atan2_panel, "atan2_deg !", "atan2_deg( ", nullptr},
}};

// The first row of `name`, compared by exact bytes, or none.
constexpr const ModeRow* find_row(std::string_view name) {
  for (const ModeRow& row : mode_table) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// The row of `name`; a name of no row does not compile.
consteval const ModeRow& row_named(std::string_view name) {
  if (const ModeRow* row = find_row(name)) return *row;
  // A throw reached in a consteval call is not a constant expression, so a misspelt name in
  // row_named("...") stops the build.
  throw "no mode of that name";
}

}  // namespace

// The five ids come from the ui in this order and are made once. Every pass then declares its
// widgets under the same ids, which keeps widget state across passes.
WidgetIds WidgetIds::make(gui::Ui& ui) {
  WidgetIds ids;
  ids.canvas = gui::next_widget_id(ui);
  ids.heading = gui::next_widget_id(ui);
  ids.input_box = gui::next_widget_id(ui);
  ids.button = gui::next_widget_id(ui);
  ids.result_line = gui::next_widget_id(ui);
  return ids;
}

const ModeRow& mode_row_for(std::string_view mode_name) {
  const ModeRow* row = find_row(mode_name);
  // The match is on exact bytes: "Sin" or an empty name gets the sin row.
  return row ? *row : row_named("sin");
}

bool is_atan2(const ModeRow& row) {
  return row.name == "atan2";
}

// On a parse failure the previous result text stays shown and only "invalid number" is written.
// The echo shows the parsed value, not the typed text: "0.5" becomes "sin_deg( 0.50000 ) = ...".
void one_argument_click(double (*function)(double), std::string_view echo_prefix,
                        std::string_view text, std::string& result_text) {
  const std::optional<double> x = parse_number(text);
  if (!x) {
    write_failure_line();
    return;
  }
  result_text = five_decimal_text(function(*x));
  write_line(standard_output(), {echo_prefix, five_decimal_text(*x), " ) = ", result_text, "\n"});
}

// The text is split at its first comma. "30,1" gives y = 30 and x = 1. With no comma, x is missing
// and the click fails. "1,2,3" gives an x part of "2,3", which does not parse. y is checked before
// x, and either failure writes one line.
void atan2_click(std::string_view text, std::string& result_text) {
  const std::size_t comma = comma_index(text);
  const std::string_view y_part = text.substr(0, comma);
  const std::optional<std::string_view> x_part =
      comma < text.size() ? std::optional(text.substr(comma + 1)) : std::nullopt;
  const std::optional<double> y = parse_number(y_part);
  if (!y) {
    write_failure_line();
    return;
  }
  const std::optional<double> x = x_part ? parse_number(*x_part) : std::nullopt;
  if (!x) {
    write_failure_line();
    return;
  }
  result_text = five_decimal_text(atan2_deg(*y, *x));
  write_line(standard_output(), {"atan2_deg( ", five_decimal_text(*y), " , ", five_decimal_text(*x),
                                 " ) = ", result_text, "\n"});
}

void sin_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
               std::string& result_text) {
  one_argument_panel(std::move(pass), ids, text, result_text, row_named("sin"));
}
void cos_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
               std::string& result_text) {
  one_argument_panel(std::move(pass), ids, text, result_text, row_named("cos"));
}
void tan_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
               std::string& result_text) {
  one_argument_panel(std::move(pass), ids, text, result_text, row_named("tan"));
}
void asin_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                std::string& result_text) {
  one_argument_panel(std::move(pass), ids, text, result_text, row_named("asin"));
}
void acos_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                std::string& result_text) {
  one_argument_panel(std::move(pass), ids, text, result_text, row_named("acos"));
}
void atan_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                std::string& result_text) {
  one_argument_panel(std::move(pass), ids, text, result_text, row_named("atan"));
}
void atan2_panel(gui::WidgetPass pass, const WidgetIds& ids, std::string& text,
                 std::string& result_text) {
  panel_frame(std::move(pass), ids, text, result_text, row_named("atan2").label,
              [](const std::string& clicked_text, std::string& result) {
                atan2_click(clicked_text, result);
              });
}
