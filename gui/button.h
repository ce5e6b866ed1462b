#pragma once
// Button: a bordered rectangle with a centred one-line label. Its fill follows the pointer
// state at declaration: idle without the pointer capture, hover with it while the left
// button is up, press with it while the left button is down. Declaring it gives the number
// of left clicks made for it among this pass's GUI events.
#include <cstdint>
#include <optional>
#include <string>

#include "gui/draw_list.h"
#include "gui/ids.h"
#include "gui/placement_settings.h"
#include "gui/widget_pass.h"

namespace gui {

// Fill shading in 32-bit floats. L = ((r + g) + b) / 3; above 0.8 darker, below 0.2
// lighter, in between drawn towards 1 (clamped to 0..1).
Color hover_shade(Color c);
Color press_shade(Color c);

struct Button {
  Placement placement;
  std::string label_text;
  std::optional<Color> fill;           // default: the theme's shape colour
  std::optional<double> border_width;  // default: the theme's
  std::optional<Color> border_colour;  // default: the theme's
  std::optional<Color> label_colour;   // default: the theme's label colour
  std::optional<double> label_size;    // default: the theme's medium size

  Button& label(std::string text) {
    label_text = std::move(text);
    return *this;
  }
  Button& color(Color c) {
    fill = c;
    return *this;
  }
  Button& border(double width) {
    border_width = width;
    return *this;
  }
  Button& border_color(Color c) {
    border_colour = c;
    return *this;
  }
  Button& label_color(Color c) {
    label_colour = c;
    return *this;
  }
  Button& label_font_size(double s) {
    label_size = s;
    return *this;
  }
  QUORVEL_GUI_PLACEMENT_SETTINGS(Button)

  // The click count of this pass, at most 65535.
  std::uint16_t set(WidgetId id, WidgetPass& pass) const;
};

}  // namespace gui
