#pragma once
// Rectangles as the widgets draw them.
#include <vector>

#include "gui/draw_list.h"
#include "gui/theme.h"

namespace gui {

// `rect` with `padding` taken off its sides.
Rect inset(const Rect& rect, const Padding& padding);
Rect inset(const Rect& rect, double all);

// A filled rectangle; one of no positive area (or not finite) is not drawn at all, so a
// widget squeezed below its border draws nothing rather than a mirrored quad.
void push_rect(std::vector<Primitive>& out, const Rect& rect, Color color);

// A border inside the rectangle: the whole rectangle in the border colour, then the
// rectangle inset by the border width in the fill colour.
void push_framed_rect(std::vector<Primitive>& out, const Rect& rect, double border_width,
                      Color border_color, Color fill);

}  // namespace gui
