#pragma once
// The GUI's default look and feel; widgets fall back on it where a builder sets nothing.
#include <chrono>
#include <optional>

#include "gui/draw_list.h"
#include "gui/font.h"

namespace gui {

struct Padding {
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};

struct Theme {
  double border_width = 1.0;
  Color border_color = black;
  Color label_color = black;
  std::optional<FontId> font;  // none: the first font of the font map
  double font_size_large = 26;
  double font_size_medium = 18;
  double font_size_small = 12;
  Color background_color = black;
  Color shape_color = white;
  Padding padding;
  // A widget placed nowhere lines its left edge up with the widget declared before and
  // sits this far below it.
  double default_gap_below = 20;
  double mouse_drag_threshold = 0.0;
  std::chrono::milliseconds double_click_threshold{500};
};

}  // namespace gui
