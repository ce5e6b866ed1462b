#pragma once
// Text box: a bordered, filled box holding one inner widget, its text area (id
// text_area_id(box)), which shows the text. The text area is the box less its border and
// text padding across, font size + 1 high, centred on the box; the box's frame (border and
// padding) counts as the box itself for the pointer.
//
// The editing engine is not wired in yet: the box shows its text as one line at the top of
// its text area and yields no events. What the text area will work from is all in the GUI
// state at declaration: the pass's GUI events (Ui::events) addressed to text_area_id(box)
// (gui::target_of), the keyboard capture (Ui::pointer.keyboard_capture) for drawing the
// cursor, and its rectangle from text_area_rect.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gui/draw_list.h"
#include "gui/ids.h"
#include "gui/placement_settings.h"
#include "gui/widget_pass.h"

namespace gui {

// The whole text after every edit of the pass; at most one per pass, first.
struct TextBoxUpdate {
  std::string text;
  friend bool operator==(const TextBoxUpdate&, const TextBoxUpdate&) = default;
};
// One press of Return that reached the text area.
struct TextBoxEnter {
  friend bool operator==(const TextBoxEnter&, const TextBoxEnter&) = default;
};
using TextBoxEvent = std::variant<TextBoxUpdate, TextBoxEnter>;

inline constexpr double default_text_padding = 5;

// The text area of a box at `box`.
Rect text_area_rect(const Rect& box, double border_width, double text_padding, double font_size);

struct TextBox {
  explicit TextBox(std::string text) : content(std::move(text)) {}

  std::string content;
  Placement placement;
  std::optional<double> size;          // default: the theme's medium size
  std::optional<Color> fill;           // default: the theme's shape colour
  std::optional<double> border_width;  // default: the theme's
  std::optional<Color> border_colour;  // default: the theme's
  std::optional<Color> text_colour;    // default: the theme's label colour
  double padding = default_text_padding;

  TextBox& font_size(double s) {
    size = s;
    return *this;
  }
  TextBox& color(Color c) {
    fill = c;
    return *this;
  }
  TextBox& border(double width) {
    border_width = width;
    return *this;
  }
  TextBox& border_color(Color c) {
    border_colour = c;
    return *this;
  }
  TextBox& text_color(Color c) {
    text_colour = c;
    return *this;
  }
  TextBox& text_padding(double p) {
    padding = p;
    return *this;
  }
  QUORVEL_GUI_PLACEMENT_SETTINGS(TextBox)

  std::vector<TextBoxEvent> set(WidgetId id, WidgetPass& pass) const;
};

}  // namespace gui
