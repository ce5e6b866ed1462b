/*
 * Builds one button for the current pass and counts its left clicks. It places the button, shades
 * the fill by pointer state, lays out the label, and declares a record with the frame and the
 * label. It returns the clicks that the ui's events name for this id.
 */
#include "gui/button.h"

#include "gui/shapes.h"
#include "gui/text.h"
#include "gui/ui_state.h"

namespace gui {
namespace {

float clamp01(float x) {
  return x < 0.0f ? 0.0f : x > 1.0f ? 1.0f : x;
}

float luminance(Color c) {
  return ((c.r + c.g) + c.b) / 3.0f;
}

}  // namespace

Color hover_shade(Color c) {
  float l = luminance(c);
  float a = clamp01(c.a + (1.0f - c.a) * 0.5f);
  if (l > 0.8f) return Color{c.r - 0.2f, c.g - 0.2f, c.b - 0.2f, a};
  if (l < 0.2f) return Color{c.r + 0.2f, c.g + 0.2f, c.b + 0.2f, a};
  return Color{clamp01(c.r + (1.0f - c.r) * 0.5f * c.r), clamp01(c.g + (1.0f - c.g) * 0.1f * c.g),
               clamp01(c.b + (1.0f - c.b) * 0.1f * c.b), a};
}

// A light fill keeps red and loses 0.2 of green and blue; a dark one gains 0.4 red and 0.2 green
// and blue. Other fills move red three quarters toward 1 (0.6 becomes 0.9) and green and blue one
// quarter. Alpha moves three quarters toward 1.
Color press_shade(Color c) {
  float l = luminance(c);
  float a = clamp01(c.a + (1.0f - c.a) * 0.75f);
  if (l > 0.8f) return Color{c.r, c.g - 0.2f, c.b - 0.2f, a};
  if (l < 0.2f) return Color{c.r + 0.4f, c.g + 0.2f, c.b + 0.2f, a};
  return Color{clamp01(c.r + (1.0f - c.r) * 0.75f), clamp01(c.g + (1.0f - c.g) * 0.25f),
               clamp01(c.b + (1.0f - c.b) * 0.25f), a};
}

std::uint16_t Button::set(WidgetId id, WidgetPass& pass) const {
  // Without a ui, nothing is declared and no clicks are reported.
  if (!pass.ui) return 0;
  const Ui& ui = *pass.ui;
  const Theme& theme = ui.theme;
  // The previous widget's rect supplies the width or height that the placement leaves unset.
  Rect size = previous_rect(pass);
  Rect rect = place(pass, placement, placement.w.value_or(size.w), placement.h.value_or(size.h),
                    DefaultPosition::AfterPrevious);

  Interaction interaction = interaction_of(ui.pointer, id);
  Color base = fill.value_or(theme.shape_color);
  Color shown = interaction == Interaction::Hover   ? hover_shade(base)
                : interaction == Interaction::Press ? press_shade(base)
                                                    : base;

  // The label's box is its line, centred on the button even where it is the wider.
  double font_size = label_size.value_or(theme.font_size_medium);
  LaidOutLine text = lay_out_line(ui, label_text, font_size);
  Rect label_box{rect.x, rect.y, text.line.width, font_size};

  WidgetRecord record{
      id, parent_of(pass, placement), rect, inset(rect, theme.padding), {rect, label_box},
      {}, widget_state(interaction)};
  push_framed_rect(record.primitives, rect, border_width.value_or(theme.border_width),
                   border_colour.value_or(theme.border_color), shown);
  draw_line(record.primitives, text, Point{label_box.left(), label_box.bottom()},
            label_colour.value_or(theme.label_color));

  // Only left clicks naming this id count. The count saturates at 0xFFFF to fit the return type,
  // so 70000 clicks return 65535.
  unsigned clicks = 0;
  for (const GuiEvent& event : ui.events) {
    const ClickEvent* click = std::get_if<ClickEvent>(&event);
    if (click && click->button == MouseButton::Left && click->widget == id) ++clicks;
  }
  declare(pass, std::move(record));
  return static_cast<std::uint16_t>(clicks > 0xFFFF ? 0xFFFF : clicks);
}

}  // namespace gui
