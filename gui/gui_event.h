#pragma once
// GUI events: what the input of one pass means to the widgets. Made as the input arrives,
// each carrying the widget it is addressed to at that moment; widgets read them when they
// are declared, and the list is emptied at the end of the pass.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "gui/draw_list.h"
#include "gui/ids.h"
#include "gui/input.h"

namespace gui {

// Typed text, with the modifier set current when it arrived.
struct TextEvent {
  std::string text;
  std::uint8_t modifiers = 0;
  std::optional<WidgetId> keyboard_capture;
};
// A key press, with the modifier set as it was just before the press.
struct KeyPressEvent {
  Key key = Key::Other;
  std::uint8_t modifiers = 0;
  std::optional<WidgetId> keyboard_capture;
};
struct MousePressEvent {
  MouseButton button = MouseButton::Left;
  Point position;
  std::uint8_t modifiers = 0;
  std::optional<WidgetId> pointer_capture;
};
struct MouseReleaseEvent {
  MouseButton button = MouseButton::Left;
  Point position;
  std::uint8_t modifiers = 0;
  std::optional<WidgetId> pointer_capture;  // before the release could take it away
};
// Pointer motion while `button` is held; `origin` is where it was pressed.
struct MouseDragEvent {
  MouseButton button = MouseButton::Left;
  Point origin;
  Point to;
  std::uint8_t modifiers = 0;
  std::optional<WidgetId> pointer_capture;
};
// Made at a release whose widget under the pointer is the one of its press; `widget` is
// none when they differ (a click for no widget).
struct ClickEvent {
  MouseButton button = MouseButton::Left;
  Point position;
  std::uint8_t modifiers = 0;
  std::optional<WidgetId> widget;
};
// Follows the second of two clicks that make a double click.
struct DoubleClickEvent {
  MouseButton button = MouseButton::Left;
  Point position;
  std::uint8_t modifiers = 0;
  std::optional<WidgetId> widget;
};

using GuiEvent = std::variant<TextEvent, KeyPressEvent, MousePressEvent, MouseReleaseEvent,
                              MouseDragEvent, ClickEvent, DoubleClickEvent>;

// The widget an event is addressed to: the keyboard capture for text and keys, the pointer
// capture for presses, releases and drags, the clicked widget for clicks.
std::optional<WidgetId> target_of(const GuiEvent& event);

}  // namespace gui
