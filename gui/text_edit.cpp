// The edits of one input on the text area's state.
#include "gui/text_edit.h"

#include <algorithm>
#include <cstdint>

#include "base/utf8.h"

namespace gui {
namespace {

// Wraps at the area's width with the frame's font and size, the same three values laid_out_with
// compares later.
TextLayout lay_out(std::string_view text, const TextAreaFrame& frame) {
  return lay_out_text(text, frame.font, frame.font_size, frame.area.w);
}

// The font is compared by pointer; when any of the three differs, text_edit_begin lays the
// unchanged text out again.
bool laid_out_with(const TextLayout& layout, const TextAreaFrame& frame) {
  return layout.font == frame.font && layout.font_size == frame.font_size &&
         layout.wrap_width == frame.area.w;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "aé" is three bytes and two
// characters. insert only receives valid UTF-8 (text_edit_type checks it; Return inserts a line
// feed), so this count matches the characters the layout makes.
std::size_t char_count(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Only a lone such character is ignored; longer text that contains one goes in.
bool is_ignored_character(std::string_view utf8) {
  // U+F700..U+F703 in UTF-8: EF 9C 80..83.
  return utf8.size() == 3 && utf8[0] == '\xEF' && utf8[1] == '\x9C' &&
         static_cast<unsigned char>(utf8[2]) >= 0x80 && static_cast<unsigned char>(utf8[2]) <= 0x83;
}

// Replaces the selection, or inserts at the cursor, unless the result no longer fits.
void insert(TextEdit& edit, const TextAreaFrame& frame, std::string_view inserted) {
  // Without a selection both ends are the cursor, so from equals to and nothing is replaced.
  const TextPosition first = edit.cursor.selection ? first_end(edit.cursor) : edit.cursor.moving;
  const TextPosition last = edit.cursor.selection ? last_end(edit.cursor) : edit.cursor.moving;
  // Taken from the old layout, since positions in the new one may lie on other lines; the cursor
  // is rebuilt from this index after the edit.
  const std::size_t first_char = char_index_of(edit.layout, first);
  const std::size_t from = byte_offset_of(edit.layout, first);
  const std::size_t to = std::max(from, byte_offset_of(edit.layout, last));
  std::string text;
  text.reserve(edit.text.size() - (to - from) + inserted.size());
  // The result is built aside, so a refused insert leaves text, layout, cursor and text_changed as
  // they were.
  text.append(edit.text, 0, from).append(inserted).append(edit.text, to);
  TextLayout layout = lay_out(text, frame);
  if (!text_fits(layout, frame)) return;
  edit.text = std::move(text);
  edit.layout = std::move(layout);
  // The cursor lands after what went in: replacing a selection over characters [2, 5) with "xy"
  // puts it at character 4 of the new text.
  edit.cursor = single_cursor(position_of_char(edit.layout, first_char + char_count(inserted)));
  edit.text_changed = true;
}

// Removes the characters between two positions; the cursor goes to the first. Reported as a
// change even when nothing lies between them.
void remove(TextEdit& edit, const TextAreaFrame& frame, TextPosition a, TextPosition b) {
  // TextPosition compares by line, then index, so the two may come in either order.
  const TextPosition first = std::min(a, b);
  const TextPosition last = std::max(a, b);
  const std::size_t from = byte_offset_of(edit.layout, first);
  const std::size_t to = byte_offset_of(edit.layout, last);
  edit.text_changed = true;
  if (to <= from) {
    // Keeping the position itself (not its character index) lets a Backspace at the start of
    // a wrapped line step onto the end of the line before.
    edit.cursor = single_cursor(clamp_position(edit.layout, first));
    return;
  }
  // Read before the erase, while the old layout still describes the text.
  const std::size_t first_char = char_index_of(edit.layout, first);
  edit.text.erase(from, to - from);
  edit.layout = lay_out(edit.text, frame);
  edit.cursor = single_cursor(position_of_char(edit.layout, first_char));
}

// Layouts from lay_out_text and the default layout hold at least one line, so lines.size() - 1
// does not wrap.
TextPosition text_end(const TextLayout& layout) {
  const std::size_t last = layout.lines.size() - 1;
  return {last, layout.lines[last].char_count()};
}

// A single position moved by an arrow key; where no position is found it stays.
TextPosition arrow_move(const TextLayout& layout, TextPosition p, Key key, bool ctrl) {
  switch (key) {
    case Key::Left:
      return (ctrl ? previous_word_start(layout, p) : position_back(layout, p)).value_or(p);
    case Key::Right:
      return (ctrl ? next_word_end(layout, p) : position_forward(layout, p)).value_or(p);
    case Key::Up:
      // On the first line the nearest position at its own x is itself.
      if (p.line == 0) return p;
      // Up and Down carry the boundary's pixel x, not its index, so in proportional text the
      // cursor keeps its column.
      return nearest_on_line(layout, p.line - 1, boundary_x_of(layout, p));
    case Key::Down:
      if (p.line + 1 >= layout.lines.size()) return p;
      return nearest_on_line(layout, p.line + 1, boundary_x_of(layout, p));
    default:
      return p;
  }
}

void arrow(TextEdit& edit, Key key, bool ctrl, bool shift) {
  TextCursor& c = edit.cursor;
  // Shift keeps the anchor and moves only the moving end; without a selection the anchor already
  // equals the cursor, so the selection starts there.
  if (shift) {
    c = selection_cursor(c.anchor, arrow_move(edit.layout, c.moving, key, ctrl));
  } else if (c.selection) {
    // A plain arrow collapses a selection to its end in the arrow's direction without moving
    // further; with Ctrl it also goes one word on from that end. Up acts as Left and Down as Right
    // here.
    const bool back = key == Key::Left || key == Key::Up;
    TextPosition p = back ? first_end(c) : last_end(c);
    if (ctrl) {
      p = (back ? previous_word_start(edit.layout, p) : next_word_end(edit.layout, p)).value_or(p);
    }
    c = single_cursor(p);
  } else {
    c = single_cursor(arrow_move(edit.layout, c.moving, key, ctrl));
  }
}

}  // namespace

bool text_fits(const TextLayout& layout, const TextAreaFrame& frame) {
  // Strictly lower: at size 15 two lines are 31 high, so an area 31 high refuses a second line and
  // one 32 high takes it.
  return text_height(layout.lines.size(), frame.font_size) < frame.area.h;
}

void text_edit_begin(TextEdit& edit, std::string_view text, const TextAreaFrame& frame) {
  edit.text_changed = false;
  edit.return_presses = 0;
  // A differing text was changed from outside; old positions may point past its lines, hence the
  // clamping.
  if (text != edit.text) {
    edit.text.assign(text);
    edit.layout = lay_out(edit.text, frame);
    edit.cursor.anchor = clamp_position(edit.layout, edit.cursor.anchor);
    edit.cursor.moving = clamp_position(edit.layout, edit.cursor.moving);
  } else if (!laid_out_with(edit.layout, frame)) {
    // Same text at another width: keep the cursor on the same characters.
    const std::size_t anchor = char_index_of(edit.layout, edit.cursor.anchor);
    const std::size_t moving = char_index_of(edit.layout, edit.cursor.moving);
    edit.layout = lay_out(edit.text, frame);
    edit.cursor.anchor = position_of_char(edit.layout, anchor);
    edit.cursor.moving = position_of_char(edit.layout, moving);
  }
  // With no selection the anchor follows the cursor, so a later Shift move starts its selection at
  // the cursor.
  if (!edit.cursor.selection) edit.cursor.anchor = edit.cursor.moving;
}

void text_edit_type(TextEdit& edit, const TextAreaFrame& frame, std::string_view text,
                    std::uint8_t modifiers) {
  // Text that arrives with Ctrl held is dropped; Ctrl combinations act only through text_edit_key.
  if (modifiers & modifier_ctrl) return;
  if (text.empty() || is_ignored_character(text)) return;
  if (!base::is_valid_utf8(text)) return;
  insert(edit, frame, text);
}

void text_edit_key(TextEdit& edit, const TextAreaFrame& frame, Key key, std::uint8_t modifiers) {
  const bool ctrl = modifiers & modifier_ctrl;
  const bool shift = modifiers & modifier_shift;
  TextCursor& c = edit.cursor;
  switch (key) {
    case Key::Backspace:
      if (c.selection) {
        remove(edit, frame, c.anchor, c.moving);
      } else if (auto from = ctrl ? previous_word_start(edit.layout, c.moving)
                                  : position_back(edit.layout, c.moving)) {
        remove(edit, frame, *from, c.moving);
      } else {
        // At the very start of the text nothing is removed, yet the press is still reported as a
        // change.
        edit.text_changed = true;
      }
      break;
    case Key::Delete:
      if (c.selection) {
        remove(edit, frame, c.anchor, c.moving);
      } else if (auto to = ctrl ? next_word_end(edit.layout, c.moving)
                                : position_forward(edit.layout, c.moving)) {
        remove(edit, frame, c.moving, *to);
      } else {
        edit.text_changed = true;
      }
      break;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      arrow(edit, key, ctrl, shift);
      break;
    case Key::Home:
      // Home goes to the start of the anchor's line when a selection is open, else the cursor's
      // line, and drops the selection.
      c = single_cursor(
          clamp_position(edit.layout, {c.selection ? c.anchor.line : c.moving.line, 0}));
      break;
    case Key::End:
      // SIZE_MAX is clamped to the line's character count, i.e. its end.
      c = single_cursor(clamp_position(edit.layout, {c.moving.line, SIZE_MAX}));
      break;
    case Key::A:
      // Selects the whole text with the moving end at the end; Ctrl+E only moves there.
      if (ctrl) c = selection_cursor({0, 0}, text_end(edit.layout));
      break;
    case Key::E:
      if (ctrl) c = single_cursor(text_end(edit.layout));
      break;
    case Key::Return:
    case Key::KeypadEnter:
      // A line break needs a second line, so the one-line limit refuses it; the press counts.
      ++edit.return_presses;
      insert(edit, frame, "\n");
      break;
    default:
      break;
  }
}

void text_edit_press(TextEdit& edit, const TextAreaFrame& frame, MouseButton button, Point p) {
  if (button != MouseButton::Left) return;
  // Only the left button places a single cursor at the nearest boundary and starts a drag.
  edit.cursor = single_cursor(nearest_position(edit.layout, frame, p));
  edit.drag = DragState::Selecting;
}

void text_edit_motion(TextEdit& edit, const TextAreaFrame& frame, Point p) {
  if (edit.drag != DragState::Selecting) return;
  // The anchor stays where the press put it; the moving end follows the pointer.
  edit.cursor = selection_cursor(edit.cursor.anchor, nearest_position(edit.layout, frame, p));
}

void text_edit_release(TextEdit& edit, MouseButton button) {
  if (button == MouseButton::Left) edit.drag = DragState::None;
}

TextEditReport text_edit_end(TextEdit& edit) {
  TextEditReport report;
  // The text is copied out only when an edit was made; the counters are then reset, so a second
  // call reports nothing new.
  if (edit.text_changed) report.new_text = edit.text;
  report.return_presses = edit.return_presses;
  edit.text_changed = false;
  edit.return_presses = 0;
  return report;
}

}  // namespace gui
