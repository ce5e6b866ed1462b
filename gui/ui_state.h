#pragma once
// The GUI state: its size, theme, fonts, id generator, pointer and keyboard state, the last
// ended pass's widgets and each text box's editing state; and what is done with it between
// passes (input, change, drawing). gui/gui.h tells how a pass goes.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "gui/draw_list.h"
#include "gui/font.h"
#include "gui/gui_event.h"
#include "gui/ids.h"
#include "gui/input.h"
#include "gui/pointer.h"
#include "gui/text_edit.h"
#include "gui/theme.h"
#include "gui/widget_record.h"

namespace gui {

struct Ui {
  double width = 0;
  double height = 0;
  Theme theme;
  FontMap fonts;
  IdGenerator ids;
  WidgetId root = 0;  // the root widget of every pass, the first id of the generator
  PointerState pointer;
  std::vector<GuiEvent> events;             // made since the end of the previous pass
  std::vector<WidgetRecord> widgets;        // the last ended pass, in drawing order
  std::map<WidgetId, TextEdit> text_edits;  // each text box's editing state, under the box's id
  std::uint8_t redraw_counter = 3;          // frames still to draw
  bool pass_open = false;
};

// Default theme, redraw counter 3, no font yet. A size that is negative or not finite
// counts as 0.
Ui make_ui(double width, double height);
FontMap& font_map(Ui& ui);
WidgetId next_widget_id(Ui& ui);  // the id generator: a new distinct id per call

// One input, handled in arrival order; `now` serves the double-click rule. Resize takes
// the new size and counts as a change; every input updates the pointer state at once and
// may add GUI events for the next declarations.
void handle_input(Ui& ui, const Input& input, TimePoint now);

// Sets the redraw counter to 3: this pass and the next two draw.
void mark_changed(Ui& ui);

// Primitives when the redraw counter is above 0 (and lowers it), otherwise none. They are
// the last ended pass's widgets, back to front, at the GUI's current size.
std::optional<DrawList> draw_if_changed(Ui& ui);

// Read-back of the last ended pass.
const WidgetRecord* drawn_widget(const Ui& ui, WidgetId id);

}  // namespace gui
