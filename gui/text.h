#pragma once
// Text widget: one line of text in one font at one font size, never wrapped. Its natural
// size is the line's width by one line's height (the font size); the line is drawn from
// the box's left edge with its baseline on the bottom edge of the first line's box.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/draw_list.h"
#include "gui/font.h"
#include "gui/ids.h"
#include "gui/placement_settings.h"
#include "gui/text_measure.h"
#include "gui/widget_pass.h"

namespace gui {

struct Ui;

struct Text {
  explicit Text(std::string text) : content(std::move(text)) {}

  std::string content;
  Placement placement;
  std::optional<double> size;      // default: the theme's medium size
  std::optional<Color> colour;     // default: the theme's label colour
  std::optional<FontId> own_font;  // default: the theme's, else the first of the font map

  Text& font_size(double s) {
    size = s;
    return *this;
  }
  Text& color(Color c) {
    colour = c;
    return *this;
  }
  Text& font(FontId f) {
    own_font = f;
    return *this;
  }
  QUORVEL_GUI_PLACEMENT_SETTINGS(Text)

  void set(WidgetId id, WidgetPass& pass) const;
};

// One line laid out in the GUI's fonts; without a usable font it has no glyphs, width 0.
struct LaidOutLine {
  std::optional<SizedFont> font;
  ShapedLine line;
};
LaidOutLine lay_out_line(const Ui& ui, std::string_view text, double font_size,
                         std::optional<FontId> own_font = std::nullopt);

// Appends the line's glyph run with its pen origin at `origin`; nothing for an empty line.
void draw_line(std::vector<Primitive>& out, const LaidOutLine& text, Point origin, Color color);

}  // namespace gui
