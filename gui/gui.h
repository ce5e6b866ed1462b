#pragma once
// The GUI toolkit as the application uses it: the state (gui/ui_state.h), the widget pass
// and the widgets. Widgets are declared anew on every pass under stable ids; the state
// under each id lasts from pass to pass.
//
// Panel-facing API (used by src/main). Sketch of one pass:
//   gui::WidgetPass pass = gui::begin_pass(ui);
//   gui::Canvas{}.pad(0).color(c).set(ids.canvas, pass);
//   double w = gui::rect_of(pass, ids.canvas)->w;
//   gui::Text{"heading"}.font_size(20).color(gui::white).mid_top_with_margin_on(ids.canvas, 5)
//       .set(ids.heading, pass);
//   std::vector<gui::TextBoxEvent> events = gui::TextBox{text}.font_size(15).w_h(b, 30)
//       .mid_left_with_margin_on(ids.canvas, 30).border(2).border_color(c).color(gui::white)
//       .set(ids.input_box, pass);
//   std::uint16_t clicks = gui::Button{}.w_h(b, 30).right_from(ids.input_box, 30)
//       .label("sin_deg !").color(c).border(2).border_color(c).set(ids.button, pass);
//   ...
//   gui::end_pass(std::move(pass));
//   if (std::optional<gui::DrawList> list = gui::draw_if_changed(ui)) { ...render... }
//
// The main loop, per window event: convert it to a gui::Input and call
// gui::handle_input(ui, input, now) with the monotonic time of its arrival; then begin the
// pass, let the panel declare its widgets and end the pass, then gui::draw_if_changed.
//
// Coordinates: origin at the window's centre, x to the right, y upward, in client pixels;
// a Rect is its centre and size. Layout is worked out anew in every pass from the GUI's
// current size and is never clamped; sizes of 0 x 0 and negative widths are laid out like
// any other (rectangles of no positive area are simply not drawn).
//
// Builders (gui/canvas.h, gui/text.h, gui/button.h, gui/text_box.h) share these placement
// settings:
//   w_h(w, h), w(w), h(h)                 size; unset: a text's natural size, otherwise the
//                                         size of the widget declared just before
//   mid_top_with_margin_on(X, m)          centre across on X, top edge m below X's top
//   mid_bottom_with_margin_on(X, m)       centre across on X, bottom edge m above X's bottom
//   mid_left_with_margin_on(X, m)         left edge m right of X's left, centre down on X
//   middle_of(X)                          centred on X
//   right_from(Y, g)                      left edge g right of Y's right edge; with no
//                                         vertical position, top edge on Y's top edge
// X's inner area (its rectangle less its padding) is measured; Y's rectangle itself.
// Without a position a canvas is centred on its parent (the root); other widgets line their
// left edge up with the widget declared before and sit the theme's gap (20) below it.
//
// Drawing order is declaration order: the root, then the canvas beneath, then the rest.
// The widget under the pointer is the top-most widget one of whose hit areas holds the
// pointer: for a button its rectangle and its label, for a text box its frame (the box
// itself) and its text area with the text (text_area_id(box)).
//
// Declaring gives: Canvas and Text nothing; Button its click count (left clicks made for it
// among the pass's GUI events); TextBox its list of TextBoxEvent. Read-back: rect_of(pass, id)
// during the pass; drawn_widget(ui, id) (rectangle, hit areas, primitives, and the state its
// kind keeps: state_of<Interaction> for a button, state_of<TextAreaState> for a text area) and
// ui.pointer (gui/pointer.h) and ui.text_edits (each text box's cursor, selection and layout,
// under the box's id) after it.
#include "gui/button.h"
#include "gui/canvas.h"
#include "gui/draw_list.h"
#include "gui/font.h"
#include "gui/gui_event.h"
#include "gui/ids.h"
#include "gui/input.h"
#include "gui/pointer.h"
#include "gui/text.h"
#include "gui/text_box.h"
#include "gui/text_edit.h"
#include "gui/theme.h"
#include "gui/ui_state.h"
#include "gui/widget_pass.h"
#include "gui/widget_record.h"
