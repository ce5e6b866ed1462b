/*
 * Turns raw window input into GUI events and keeps the pointer and keyboard state between passes.
 * Motion finds the widget under the pointer again from the last pass's hit areas and reports
 * drags; presses and releases record and clear held buttons and make clicks; key input updates the
 * modifier bits. Each event is addressed to the capture as it stands when the event is made, so
 * the order of state updates inside a handler decides who receives it.
 */
#include "gui/pointer.h"

#include <cmath>
#include <type_traits>

namespace gui {
namespace {

std::size_t index_of(MouseButton button) {
  return static_cast<std::size_t>(button);
}

// Both keys of a pair set the same bit; any other key gives 0, which leaves the modifier bits as
// they are.
std::uint8_t modifier_of(Key key) {
  switch (key) {
    case Key::LeftCtrl:
    case Key::RightCtrl:
      return modifier_ctrl;
    case Key::LeftShift:
    case Key::RightShift:
      return modifier_shift;
    case Key::LeftAlt:
    case Key::RightAlt:
      return modifier_alt;
    case Key::LeftSystem:
    case Key::RightSystem:
      return modifier_system;
    default:
      return 0;
  }
}

void press(PointerState& state, std::vector<GuiEvent>& events, MouseButton button) {
  // Only the left button moves the keyboard: whoever holds it and is not under the pointer
  // loses it, then the widget under the pointer takes it.
  if (button == MouseButton::Left) state.keyboard_capture = state.under_pointer;
  // The press point and widget are kept for release, which compares the widget to decide on a
  // click, and for motion, which measures drags from this point.
  state.buttons[index_of(button)] = HeldButton{state.position, state.under_pointer};
  // The press goes to the pointer capture, which a press never moves.
  events.push_back(MousePressEvent{button, state.position, state.modifiers, state.pointer_capture});
}

void release(PointerState& state, std::vector<GuiEvent>& events, const Theme& theme,
             MouseButton button, TimePoint now) {
  std::optional<HeldButton>& held = state.buttons[index_of(button)];
  events.push_back(
      MouseReleaseEvent{button, state.position, state.modifiers, state.pointer_capture});
  // A release with no recorded press makes only the release event and no click.
  if (held) {
    std::optional<WidgetId> widget;
    // The click names a widget only when the pointer is over the one it was pressed on; released
    // elsewhere, the click carries none.
    if (held->widget == state.under_pointer) widget = state.under_pointer;
    events.push_back(ClickEvent{button, state.position, state.modifiers, widget});
    const std::optional<RememberedClick>& last = state.remembered_click;
    // The position must match exactly. With a threshold of 0.3 s, clicks at 0 and 0.2 s make a
    // double click and clear the memory, so a third click at 0.4 s counts as a first click again.
    if (last && last->button == button && last->position == state.position &&
        now - last->time < theme.double_click_threshold) {
      events.push_back(DoubleClickEvent{button, state.position, state.modifiers, widget});
      state.remembered_click.reset();
    } else {
      state.remembered_click = RememberedClick{now, button, state.position};
    }
  }
  // Nobody takes the capture here: the next motion hands it on.
  if (button == MouseButton::Left && state.pointer_capture != state.under_pointer) {
    state.pointer_capture.reset();
  }
  held.reset();
}

void motion(PointerState& state, std::vector<GuiEvent>& events,
            const std::vector<WidgetRecord>& widgets, const Theme& theme, Point to) {
  state.position = to;
  find_under_pointer(state, widgets);
  for (std::size_t i = 0; i < state.buttons.size(); ++i) {
    const std::optional<HeldButton>& held = state.buttons[i];
    if (!held) continue;
    // Distance is measured from the press point, not from the last motion, so once past the
    // threshold every further motion reports a drag. Pressed at (0, 0) with a threshold of 3, a
    // move to (3, 4) lies 5 away and drags.
    double distance = std::hypot(to.x - held->position.x, to.y - held->position.y);
    if (distance >= theme.mouse_drag_threshold) {
      events.push_back(MouseDragEvent{static_cast<MouseButton>(i), held->position, to,
                                      state.modifiers, state.pointer_capture});
    }
  }
}

}  // namespace

const std::optional<HeldButton>& button_record(const PointerState& state, MouseButton button) {
  return state.buttons[index_of(button)];
}

bool left_down(const PointerState& state) {
  return button_record(state, MouseButton::Left).has_value();
}

std::optional<WidgetId> find_widget_under(const std::vector<WidgetRecord>& widgets, Point point) {
  // Walks backwards so that the last widget in drawing order, the one on top, wins where hit areas
  // overlap.
  for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
    for (const Rect& area : widget->hit_areas) {
      if (area.contains(point)) return widget->id;
    }
  }
  return std::nullopt;
}

void find_under_pointer(PointerState& state, const std::vector<WidgetRecord>& widgets) {
  state.under_pointer = find_widget_under(widgets, state.position);
  if (left_down(state)) return;  // a held left button keeps the capture where it is
  // A widget keeps the capture only while it stays under the pointer; otherwise the capture passes
  // to whatever is under the pointer now, or to none.
  if (state.pointer_capture != state.under_pointer) state.pointer_capture.reset();
  if (!state.pointer_capture) state.pointer_capture = state.under_pointer;
}

void handle_pointer_input(PointerState& state, std::vector<GuiEvent>& events,
                          const std::vector<WidgetRecord>& widgets, const Theme& theme,
                          const Input& input, TimePoint now) {
  std::visit(
      [&](const auto& in) {
        using T = std::decay_t<decltype(in)>;
        if constexpr (std::is_same_v<T, ResizeInput> || std::is_same_v<T, ScrollInput>) {
          find_under_pointer(state, widgets);
        } else if constexpr (std::is_same_v<T, MotionInput>) {
          motion(state, events, widgets, theme, Point{in.x, in.y});
        } else if constexpr (std::is_same_v<T, ButtonPressInput>) {
          press(state, events, in.button);
        } else if constexpr (std::is_same_v<T, ButtonReleaseInput>) {
          release(state, events, theme, in.button, now);
        } else if constexpr (std::is_same_v<T, TextInput>) {
          events.push_back(TextEvent{in.text, state.modifiers, state.keyboard_capture});
        } else if constexpr (std::is_same_v<T, KeyPressInput>) {
          // The key press reports the modifiers held before it, so a press of Ctrl itself arrives
          // without the Ctrl bit.
          events.push_back(KeyPressEvent{in.key, state.modifiers, state.keyboard_capture});
          state.modifiers |= modifier_of(in.key);
        } else if constexpr (std::is_same_v<T, KeyReleaseInput>) {
          // A key release makes no event; it only clears the key's modifier bit.
          state.modifiers &= static_cast<std::uint8_t>(~modifier_of(in.key));
        } else {
          static_assert(std::is_same_v<T, FocusInput>);
          // The keyboard capture stays where it is when the window loses or regains focus.
        }
      },
      input);
}

Interaction interaction_of(const PointerState& state, WidgetId id) {
  if (state.pointer_capture != id) return Interaction::Idle;
  return left_down(state) ? Interaction::Press : Interaction::Hover;
}

}  // namespace gui
