/*
 * Builder methods that every widget builder shares, pasted into each builder's class body by one
 * macro so the size and position setters are written once. Each setter writes only the fields of
 * the builder's `placement` member that it names and returns the builder, so calls chain, and a
 * later call overwrites an earlier one on the same axis.
 */
#pragma once
// The placement settings every widget builder offers, written once. Each builder holds a
// `Placement placement;` member; see gui/gui.h for what each setting means.
#include "gui/placement.h"

// Expands inside a class named Builder that has a `Placement placement;` member, and spells names
// with ::gui:: so it expands in any namespace. On y, Side::End is the top and Start the bottom; on
// x, End is the right and Start the left. So mid_top_with_margin_on(t, 4) centres x on t and puts
// the widget 4 inside t's top edge. right_from sets only x, so y stays as set before; if y was
// never set, it follows t's top edge. For example, middle_of(a).right_from(b, 2) keeps y centred
// on a.
#define QUORVEL_GUI_PLACEMENT_SETTINGS(Builder)                          \
  Builder& w_h(double width, double height) {                            \
    placement.w = width;                                                 \
    placement.h = height;                                                \
    return *this;                                                        \
  }                                                                      \
  Builder& w(double width) {                                             \
    placement.w = width;                                                 \
    return *this;                                                        \
  }                                                                      \
  Builder& h(double height) {                                            \
    placement.h = height;                                                \
    return *this;                                                        \
  }                                                                      \
  Builder& mid_top_with_margin_on(::gui::WidgetId target, double m) {    \
    placement.x = ::gui::MiddleOf{target};                               \
    placement.y = ::gui::EdgeOf{target, ::gui::Side::End, m};            \
    return *this;                                                        \
  }                                                                      \
  Builder& mid_bottom_with_margin_on(::gui::WidgetId target, double m) { \
    placement.x = ::gui::MiddleOf{target};                               \
    placement.y = ::gui::EdgeOf{target, ::gui::Side::Start, m};          \
    return *this;                                                        \
  }                                                                      \
  Builder& mid_left_with_margin_on(::gui::WidgetId target, double m) {   \
    placement.x = ::gui::EdgeOf{target, ::gui::Side::Start, m};          \
    placement.y = ::gui::MiddleOf{target};                               \
    return *this;                                                        \
  }                                                                      \
  Builder& middle_of(::gui::WidgetId target) {                           \
    placement.x = ::gui::MiddleOf{target};                               \
    placement.y = ::gui::MiddleOf{target};                               \
    return *this;                                                        \
  }                                                                      \
  Builder& right_from(::gui::WidgetId target, double gap) {              \
    placement.x = ::gui::Beside{target, ::gui::Side::End, gap};          \
    return *this;                                                        \
  }
