#pragma once
// The GUI's pointer and keyboard state, kept from pass to pass, and the handling of one
// input against it. Widgets never change it; they read it when they are declared.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "gui/draw_list.h"
#include "gui/gui_event.h"
#include "gui/ids.h"
#include "gui/input.h"
#include "gui/theme.h"
#include "gui/widget_record.h"

namespace gui {

using TimePoint = std::chrono::steady_clock::time_point;

// A widget's look towards the pointer, from the pointer state when it is declared: the
// button's widget state.
enum class Interaction : std::uint8_t { Idle, Hover, Press };

// A held mouse button: where it was pressed and what lay under the pointer then.
struct HeldButton {
  Point position;
  std::optional<WidgetId> widget;
};

struct RememberedClick {
  TimePoint time;
  MouseButton button = MouseButton::Left;
  Point position;
};

struct PointerState {
  Point position;  // the last motion; the window's centre before any
  std::optional<WidgetId> under_pointer;
  std::optional<WidgetId> pointer_capture;
  std::optional<WidgetId> keyboard_capture;
  std::array<std::optional<HeldButton>, 4> buttons;  // by MouseButton; none while up
  std::optional<RememberedClick> remembered_click;
  std::uint8_t modifiers = 0;
};

const std::optional<HeldButton>& button_record(const PointerState& state, MouseButton button);
bool left_down(const PointerState& state);

// The top-most widget of `widgets` (in drawing order) with a hit area holding `point`.
std::optional<WidgetId> find_widget_under(const std::vector<WidgetRecord>& widgets, Point point);

// Finds the widget under the pointer again; then, only while the left button is up, moves
// the pointer capture to it.
void find_under_pointer(PointerState& state, const std::vector<WidgetRecord>& widgets);

// Handles one input in arrival order: updates the state and appends the GUI events it makes.
// `widgets` is the last ended pass. Resize only finds the widget under the pointer again;
// the size itself is the GUI state's.
void handle_pointer_input(PointerState& state, std::vector<GuiEvent>& events,
                          const std::vector<WidgetRecord>& widgets, const Theme& theme,
                          const Input& input, TimePoint now);

// Idle without the pointer capture; with it, press while the left button is held, else hover.
Interaction interaction_of(const PointerState& state, WidgetId id);

}  // namespace gui
