#pragma once
// Canvas: a filled, bordered panel on which other widgets are placed. Without a size it
// takes the size of the widget declared just before it; without a position it is centred
// on its parent. Its inner area is its rectangle less its padding.
#include <optional>

#include "gui/draw_list.h"
#include "gui/ids.h"
#include "gui/placement_settings.h"
#include "gui/theme.h"
#include "gui/widget_pass.h"

namespace gui {

struct Canvas {
  Placement placement;
  std::optional<Padding> padding;      // default: the theme's
  std::optional<Color> fill;           // default: the theme's background colour
  std::optional<double> border_width;  // default: the theme's
  std::optional<Color> border_colour;  // default: the theme's

  Canvas& pad(double all) {
    padding = Padding{all, all, all, all};
    return *this;
  }
  Canvas& color(Color c) {
    fill = c;
    return *this;
  }
  Canvas& border(double width) {
    border_width = width;
    return *this;
  }
  Canvas& border_color(Color c) {
    border_colour = c;
    return *this;
  }
  QUORVEL_GUI_PLACEMENT_SETTINGS(Canvas)

  void set(WidgetId id, WidgetPass& pass) const;
};

}  // namespace gui
