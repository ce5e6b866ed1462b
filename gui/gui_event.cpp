/*
 * Reads the widget an event is addressed to from the field that its kind carries, as recorded when
 * the event was made.
 */
#include "gui/gui_event.h"

#include <type_traits>

namespace gui {

std::optional<WidgetId> target_of(const GuiEvent& event) {
  return std::visit(
      [](const auto& e) -> std::optional<WidgetId> {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, TextEvent> || std::is_same_v<T, KeyPressEvent>) {
          return e.keyboard_capture;
        } else if constexpr (std::is_same_v<T, ClickEvent> || std::is_same_v<T, DoubleClickEvent>) {
          return e.widget;
        } else {
          // Presses, releases and drags carry pointer_capture.
          return e.pointer_capture;
        }
      },
      event);
}

}  // namespace gui
