#pragma once
// The text area's editing engine: line layout, cursor positions and the edits of one input,
// as plain values and functions. No SDL, no OpenGL; a Font is a record of functions, so tests
// hand in a fake one. The TextBox widget keeps one TextEdit under the box's id, maps the GUI
// events addressed to its text area onto the calls below and draws it.
//
// One pass of the widget (the area is GUI coordinates, centre + size):
//
//   gui::TextAreaFrame frame{area_rect, font_ptr, 15};
//   gui::text_edit_begin(edit, panel_text, frame);  // lays out; clamps after an outside change
//   // then each event addressed to the text area, in arrival order:
//   gui::text_edit_type(edit, frame, text, modifiers);      // typed text, with the keyboard
//   gui::text_edit_key(edit, frame, key, modifiers);        // key press, with the keyboard
//   gui::text_edit_press(edit, frame, button, point);       // button press, with the pointer
//   gui::text_edit_motion(edit, frame, point);              // motion, with the pointer
//   gui::text_edit_release(edit, button);                   // button release, with the pointer
//   // at the end:
//   gui::TextEditReport report = gui::text_edit_end(edit);  // new_text?, return_presses
//   gui::draw_text_edit(edit, frame, font_id, text_color, has_keyboard, draw_list);
//
// `modifiers` is the bit set of gui/input.h (modifier_ctrl 1, shift 2, alt 4, system 8): for a
// key press the set as it was just before the press, for typed text the set when it arrived.
// Motion only acts while a left press has started a drag that no left release has ended, so the
// widget may forward every motion while the text area holds the pointer capture, wherever the
// pointer is.
//
// Layout and positions (usable on their own, e.g. for hit tests of the drawn text):
//   lay_out_text(text, font, font_size, wrap_width) -> TextLayout (always at least one line)
//   TextPosition{line, index}: index i is the boundary before the line's character i.
//   char_index_of / byte_offset_of / position_of_char / clamp_position / boundary_x_of
//   position_back / position_forward / previous_word_start / next_word_end (nullopt: no position)
//   nearest_on_line(layout, line, x) / nearest_position(layout, frame, point)
//   line_box(layout, frame, line): the rectangle of a line's box as drawn (width = line width)
//   text_height(line_count, font_size); is_white_space (Unicode White_Space)
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/draw_list.h"
#include "gui/font.h"
#include "gui/input.h"

namespace gui {

// Line spacing between line boxes, on top of the font size.
inline constexpr double text_line_spacing = 1.0;

bool is_white_space(char32_t c);

// ---- Layout

enum class LineEnd : std::uint8_t { Break, Wrap, TextEnd };

struct TextLine {
  // Half-open ranges: bytes [byte_begin, byte_end) of the text and whole-text character
  // indices [char_begin, char_end). Line feeds, CR LF pairs and the whitespace a wrap broke
  // at lie between lines and belong to none.
  std::size_t byte_begin = 0;
  std::size_t byte_end = 0;
  std::size_t char_begin = 0;
  std::size_t char_end = 0;
  double width = 0;  // pixels: the characters' advances plus the kerning between them
  LineEnd end = LineEnd::TextEnd;
  // x of every boundary from the line's left edge: char_count() + 1 entries, the last = width.
  std::vector<double> boundary_x{0.0};
  std::size_t char_count() const { return char_end - char_begin; }
};

struct TextLayout {
  std::vector<TextLine> lines{TextLine{}};  // never empty; the default is the empty text
  std::vector<char32_t> chars;              // every character of the text
  std::vector<std::size_t> char_bytes{0};   // byte offset of each character, then the text size
  std::vector<GlyphId> glyphs;              // one per character
  std::vector<double> pen_x;  // pen origin of each character from its line's left edge
  // What the text was laid out with; the font is only compared, never read through.
  const Font* font = nullptr;
  double font_size = 0;
  double wrap_width = 0;
  double scale = 0;  // pixels per font unit
};

// Splits the text into lines of wrap width `wrap_width`. One glyph per character (glyph_for),
// advance = glyph advance at scale_for(font, font_size) plus kerning with the glyph before it on
// the same line. A null font lays everything out with zero advances. Invalid UTF-8 bytes count
// as one character each.
TextLayout lay_out_text(std::string_view text, const Font* font, double font_size,
                        double wrap_width);

// Height of n lines: n * font_size + (n - 1) * spacing, 0 for none.
double text_height(std::size_t line_count, double font_size);

// ---- Positions

struct TextPosition {
  std::size_t line = 0;
  std::size_t index = 0;
  friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// What the box hands the text area in a pass.
struct TextAreaFrame {
  Rect area;  // GUI coordinates (centre, size, y up); its width is the wrap width
  const Font* font = nullptr;
  double font_size = 15;
};

// A line that does not exist moves to the end of the last line; an index past its line's
// end moves to that end.
TextPosition clamp_position(const TextLayout& layout, TextPosition p);
std::size_t char_index_of(const TextLayout& layout, TextPosition p);
std::size_t byte_offset_of(const TextLayout& layout, TextPosition p);
// The last line starting at or before the character index; index clamped to that line.
TextPosition position_of_char(const TextLayout& layout, std::size_t char_index);
double boundary_x_of(const TextLayout& layout, TextPosition p);  // from the line's left edge

std::optional<TextPosition> position_back(const TextLayout& layout, TextPosition p);
std::optional<TextPosition> position_forward(const TextLayout& layout, TextPosition p);
// Words are runs of non-whitespace within a line; from a line's start (end) these go one
// position back (forward).
std::optional<TextPosition> previous_word_start(const TextLayout& layout, TextPosition p);
std::optional<TextPosition> next_word_end(const TextLayout& layout, TextPosition p);

// The boundary of `line` nearest to x (from the line's left edge); ties go to the lower index.
TextPosition nearest_on_line(const TextLayout& layout, std::size_t line, double x);
// The nearest line to the point, then the nearest boundary on it; any point, inside or not.
TextPosition nearest_position(const TextLayout& layout, const TextAreaFrame& frame, Point p);
// The box of a line as drawn: from the area's left edge, line width wide, font size high.
Rect line_box(const TextLayout& layout, const TextAreaFrame& frame, std::size_t line);

// ---- Editing state

struct TextCursor {
  TextPosition anchor;  // where a selection began; equals `moving` for a single position
  TextPosition moving;  // where the cursor is drawn
  bool selection = false;
  friend bool operator==(const TextCursor&, const TextCursor&) = default;
};

inline TextCursor single_cursor(TextPosition p) {
  return {p, p, false};
}
inline TextCursor selection_cursor(TextPosition anchor, TextPosition moving) {
  return {anchor, moving, true};
}
inline TextPosition first_end(const TextCursor& c) {
  return c.anchor < c.moving ? c.anchor : c.moving;
}
inline TextPosition last_end(const TextCursor& c) {
  return c.anchor < c.moving ? c.moving : c.anchor;
}

enum class DragState : std::uint8_t { None, Selecting };

struct TextEdit {
  std::string text;   // the text as laid out last, after this area's own edits
  TextLayout layout;  // always the layout of `text`
  TextCursor cursor;
  DragState drag = DragState::None;
  // This pass so far; reset by text_edit_begin and text_edit_end.
  bool text_changed = false;
  std::uint32_t return_presses = 0;
};

struct TextEditReport {
  std::optional<std::string> new_text;  // the text after all edits, when one was made
  std::uint32_t return_presses = 0;
};

// Start of a pass: a text other than the last laid-out one is laid out anew and the cursor's
// positions clamped; the same text under another width or font is laid out anew with the
// cursor kept on the same characters.
void text_edit_begin(TextEdit& edit, std::string_view text, const TextAreaFrame& frame);
// Ignored with Ctrl, when empty, when exactly one of U+F700..U+F703 and when not valid UTF-8;
// otherwise replaces the selection or goes in at the cursor, if the result still fits.
void text_edit_type(TextEdit& edit, const TextAreaFrame& frame, std::string_view text,
                    std::uint8_t modifiers);
void text_edit_key(TextEdit& edit, const TextAreaFrame& frame, Key key, std::uint8_t modifiers);
void text_edit_press(TextEdit& edit, const TextAreaFrame& frame, MouseButton button, Point p);
void text_edit_motion(TextEdit& edit, const TextAreaFrame& frame, Point p);
void text_edit_release(TextEdit& edit, MouseButton button);
// End of a pass: what changed, then the pass counters start over.
TextEditReport text_edit_end(TextEdit& edit);

// The insertion rule: accepted only when the result is lower than the area.
bool text_fits(const TextLayout& layout, const TextAreaFrame& frame);

// Glyphs of every line from the area's left edge, baselines on the line boxes' bottom edges;
// with the keyboard also the cursor and, over the text, the selection. Nothing is clipped.
void draw_text_edit(const TextEdit& edit, const TextAreaFrame& frame, FontId font, Color color,
                    bool has_keyboard, DrawList& out);

}  // namespace gui
