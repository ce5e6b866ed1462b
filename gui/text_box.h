#pragma once
// Text box: a bordered, filled box holding one inner widget, its text area (id
// text_area_id(box)), which shows and edits the text. The text area is the box less its border
// and text padding across, font size + 1 high, centred on the box; the box's frame (border and
// padding) counts as the box itself for the pointer, the text area's drawn lines as the text
// area.
//
// The editing state (gui/text_edit.h) lives in Ui::text_edits under the box's id for the whole
// run. At each declaration the text area takes the text handed in (a text other than the one it
// last laid out, such as another panel text, is laid out anew and the cursor brought inside
// it), then works through the pass's GUI events addressed to text_area_id(box) in arrival
// order: typed text and key presses that reached it with the keyboard capture, and presses,
// left-button drags and releases that reached it with the pointer capture. It draws its cursor
// and selection only while it holds the keyboard capture. A box holding the keyboard itself
// (after a press on its frame) ignores text and keys. Declare a box once per pass: each
// declaration works through the pass's events.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gui/draw_list.h"
#include "gui/ids.h"
#include "gui/placement_settings.h"
#include "gui/text_edit.h"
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

// The text area's widget state: its cursor, selection and drag. A moved cursor or a changed
// selection is a change even where it draws the same (a selection of no characters, a
// release ending a drag).
struct TextAreaState {
  TextCursor cursor;
  DragState drag = DragState::None;
  friend bool operator==(const TextAreaState&, const TextAreaState&) = default;
};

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

  // The pass's events of the box: Update with the text after all of the pass's edits when
  // the text area changed it (it may equal the text handed in), then one Enter per Return
  // press that reached the text area.
  std::vector<TextBoxEvent> set(WidgetId id, WidgetPass& pass) const;
};

}  // namespace gui
