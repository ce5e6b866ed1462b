#pragma once
// The text area of the calculator's input box at the window's start size, for the text
// area's tests, which use the fake font at size 15: 8 px a glyph.
#include "gui/draw_list.h"
#include "tests/support/fake_font.h"

namespace text_edit_test {

// x 37..148, y 42..58 of a 340 x 100 client area.
inline constexpr gui::Rect start_area{-77.5, 0, 111, 16};

}  // namespace text_edit_test
