// The text area's engine driven by any bytes, read as a sequence of inputs: typed text (any
// bytes, or one character), key presses with modifiers, button presses, drags and releases at
// any point, ends of passes, texts handed in from outside and new areas. After each input:
// the layout is the text's own, the cursor lies on character boundaries inside the text, the
// text stays valid UTF-8 unless invalid bytes were handed in, and an insertion is accepted
// exactly when the text it gives still fits the area (so it never needs a second line unless
// the text was handed in so). Uses the fake font of the unit tests: every glyph 8 px wide.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/utf8.h"
#include "fuzz/fuzz_check.h"
#include "gui/text_edit.h"
#include "tests/unit/text_area_fixture.h"

namespace {

const gui::Font font = test_support::fake_font(15);

// The input's bytes, read from the front; zeros once they run out.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;

  bool empty() const { return size == 0; }
  std::uint8_t byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::int16_t int16() {
    const auto high = static_cast<std::uint16_t>(byte() << 8);
    return static_cast<std::int16_t>(high | byte());
  }
  std::string_view bytes(std::size_t count) {
    count = std::min(count, size);
    const std::string_view out(reinterpret_cast<const char*>(data), count);
    data += count;
    size -= count;
    return out;
  }
};

// Every key and button the GUI names, in their order.
constexpr gui::Key keys[] = {
#define QUORVEL_FUZZ_KEY(name) gui::Key::name,
    QUORVEL_KEYS(QUORVEL_FUZZ_KEY)
#undef QUORVEL_FUZZ_KEY
};

constexpr gui::MouseButton buttons[] = {
#define QUORVEL_FUZZ_BUTTON(name) gui::MouseButton::name,
    QUORVEL_MOUSE_BUTTONS(QUORVEL_FUZZ_BUTTON)
#undef QUORVEL_FUZZ_BUTTON
};

template <typename T, std::size_t n>
const T& pick(const T (&table)[n], std::uint8_t b) {
  return table[b % n];
}

// A point around the area: up to 512 px to either side, 128 px above or below.
gui::Point read_point(Reader& in, const gui::TextAreaFrame& frame) {
  const double x = frame.area.x + in.int16() / 64.0;
  const double y = frame.area.y + in.int16() / 256.0;
  return {x, y};
}

// Mostly the box's own area at some window width; now and then another height or font size.
gui::TextAreaFrame read_frame(Reader& in) {
  static constexpr double heights[] = {16, 16, 16, 16, 0, 15, 31, 32, 48};
  static constexpr double font_sizes[] = {15, 15, 15, 15, 0, 7.5, 30};
  gui::TextAreaFrame frame{text_edit_test::start_area, &font, 15};
  frame.area.w = in.int16() / 16.0;
  frame.area.x = in.int16() / 16.0;
  frame.area.h = pick(heights, in.byte());
  frame.font_size = pick(font_sizes, in.byte());
  return frame;
}

void check_layout(const gui::TextEdit& edit, const gui::TextAreaFrame& frame) {
  const gui::TextLayout fresh =
      gui::lay_out_text(edit.text, frame.font, frame.font_size, frame.area.w);
  const gui::TextLayout& layout = edit.layout;
  FUZZ_CHECK(layout.chars == fresh.chars);
  FUZZ_CHECK(layout.char_bytes == fresh.char_bytes);
  FUZZ_CHECK(layout.lines.size() == fresh.lines.size());
  FUZZ_CHECK(layout.char_bytes.size() == layout.chars.size() + 1);
  FUZZ_CHECK(layout.char_bytes.front() == 0 && layout.char_bytes.back() == edit.text.size());
  for (std::size_t k = 0; k < layout.lines.size(); ++k) {
    const gui::TextLine& a = layout.lines[k];
    const gui::TextLine& b = fresh.lines[k];
    FUZZ_CHECK(a.char_begin == b.char_begin && a.char_end == b.char_end);
    FUZZ_CHECK(a.byte_begin == b.byte_begin && a.byte_end == b.byte_end);
    FUZZ_CHECK(a.end == b.end && a.boundary_x == b.boundary_x);
    FUZZ_CHECK(a.char_begin <= a.char_end && a.char_end <= layout.chars.size());
    FUZZ_CHECK(k == 0 || layout.lines[k - 1].char_end <= a.char_begin);
  }
}

void check_position(const gui::TextEdit& edit, gui::TextPosition p) {
  FUZZ_CHECK(p.line < edit.layout.lines.size());
  FUZZ_CHECK(p.index <= edit.layout.lines[p.line].char_count());
  const std::size_t offset = gui::byte_offset_of(edit.layout, p);
  FUZZ_CHECK(offset <= edit.text.size());
  // A character boundary: never inside a well-formed sequence.
  if (offset < edit.text.size() && base::is_valid_utf8(edit.text)) {
    FUZZ_CHECK((static_cast<std::uint8_t>(edit.text[offset]) & 0xC0) != 0x80);
  }
}

void check_cursor(const gui::TextEdit& edit) {
  check_position(edit, edit.cursor.anchor);
  check_position(edit, edit.cursor.moving);
  if (!edit.cursor.selection) FUZZ_CHECK(edit.cursor.anchor == edit.cursor.moving);
}

bool is_ignored_typing(std::string_view text, std::uint8_t modifiers) {
  if (modifiers & gui::modifier_ctrl) return true;
  if (text.empty() || !base::is_valid_utf8(text)) return true;
  return text == "\uF700" || text == "\uF701" || text == "\uF702" || text == "\uF703";
}

// The one-line limit as the user sees it: n lines are n font sizes high plus the spacing of
// 1 between them, and an insertion must leave the text lower than the area.
bool fits(const gui::TextLayout& layout, const gui::TextAreaFrame& frame) {
  const auto lines = static_cast<double>(layout.lines.size());
  return lines * frame.font_size + (lines - 1) * 1.0 < frame.area.h;
}

bool unchanged(const gui::TextEdit& now, const gui::TextEdit& before) {
  return now.text == before.text && now.cursor == before.cursor &&
         now.text_changed == before.text_changed;
}

// An insertion of `inserted` at the cursor (replacing a selection) took place exactly when its
// result fits the area; refused, nothing changed.
void check_insertion(const gui::TextEdit& now, const gui::TextEdit& before,
                     const gui::TextAreaFrame& frame, std::string_view inserted) {
  const gui::TextCursor& c = before.cursor;
  const gui::TextPosition first = c.selection ? gui::first_end(c) : c.moving;
  const gui::TextPosition last = c.selection ? gui::last_end(c) : c.moving;
  const std::size_t from = gui::byte_offset_of(before.layout, first);
  const std::size_t to = std::max(from, gui::byte_offset_of(before.layout, last));
  std::string result = before.text.substr(0, from);
  result.append(inserted).append(before.text, to);
  const gui::TextLayout layout =
      gui::lay_out_text(result, frame.font, frame.font_size, frame.area.w);
  if (!fits(layout, frame)) {
    FUZZ_CHECK(unchanged(now, before));
    return;
  }
  FUZZ_CHECK(now.text == result);
  FUZZ_CHECK(now.text_changed);
  FUZZ_CHECK(!now.cursor.selection);
  // On one line every boundary is a position, so the cursor is right after the insertion.
  if (now.layout.lines.size() == 1) {
    FUZZ_CHECK(gui::byte_offset_of(now.layout, now.cursor.moving) == from + inserted.size());
  }
}

// A removal is never refused, and takes out one run of bytes: with a selection, its own.
void check_removal(const gui::TextEdit& now, const gui::TextEdit& before) {
  FUZZ_CHECK(now.text_changed);
  FUZZ_CHECK(!now.cursor.selection);
  const std::string& a = before.text;
  const std::string& b = now.text;
  if (before.cursor.selection) {
    const std::size_t from = gui::byte_offset_of(before.layout, gui::first_end(before.cursor));
    const std::size_t to = gui::byte_offset_of(before.layout, gui::last_end(before.cursor));
    FUZZ_CHECK(from <= to && b == a.substr(0, from) + a.substr(to));
    return;
  }
  FUZZ_CHECK(b.size() <= a.size());
  std::size_t prefix = 0;
  while (prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < b.size() && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
  FUZZ_CHECK(prefix + suffix >= b.size());
}

void check_drawing(const gui::TextEdit& edit, const gui::TextAreaFrame& frame, bool keyboard) {
  gui::DrawList list;
  gui::draw_text_edit(edit, frame, 0, gui::black, keyboard, list);
  std::size_t on_lines = 0;
  for (const gui::TextLine& line : edit.layout.lines) on_lines += line.char_count();
  std::size_t glyphs = 0;
  std::size_t cursors = 0;
  std::size_t shades = 0;
  for (const gui::Primitive& p : list.primitives) {
    if (const auto* run = std::get_if<gui::GlyphRun>(&p)) {
      glyphs += run->glyphs.size();
    } else if (std::holds_alternative<gui::LineSegment>(p)) {
      ++cursors;
    } else if (std::holds_alternative<gui::FilledRect>(p)) {
      ++shades;
    }
  }
  FUZZ_CHECK(glyphs == on_lines);
  FUZZ_CHECK(cursors == (keyboard ? 1u : 0u));
  FUZZ_CHECK(shades <= (keyboard && edit.cursor.selection ? edit.layout.lines.size() : 0));
}

struct Session {
  gui::TextEdit edit;
  gui::TextAreaFrame frame{text_edit_test::start_area, &font, 15};
  std::string panel_text = "0.0";
  bool handed_in_invalid = false;  // the text came from outside with ill-formed bytes

  // End of a pass: the report, the panel taking the update, then the next pass's begin.
  void next_pass() {
    const bool changed = edit.text_changed;
    const std::uint32_t presses = edit.return_presses;
    const gui::TextEditReport report = gui::text_edit_end(edit);
    FUZZ_CHECK(report.new_text.has_value() == changed);
    FUZZ_CHECK(report.return_presses == presses);
    if (report.new_text) {
      FUZZ_CHECK(*report.new_text == edit.text);
      panel_text = *report.new_text;
    }
  }
  void begin() {
    gui::text_edit_begin(edit, panel_text, frame);
    FUZZ_CHECK(edit.text == panel_text);
    FUZZ_CHECK(!edit.text_changed && edit.return_presses == 0);
  }
};

// Typed text: ignored, or an insertion that takes place exactly when it fits.
void type_and_check(gui::TextEdit& edit, const gui::TextEdit& before,
                    const gui::TextAreaFrame& frame, const std::string& typed,
                    std::uint8_t modifiers) {
  gui::text_edit_type(edit, frame, typed, modifiers);
  if (is_ignored_typing(typed, modifiers)) {
    FUZZ_CHECK(unchanged(edit, before));
  } else {
    check_insertion(edit, before, frame, typed);
  }
}

void apply(Session& s, Reader& in) {
  gui::TextEdit& edit = s.edit;
  const gui::TextEdit before = edit;
  switch (in.byte() % 10) {
    case 0: {  // typed text of any bytes
      const std::string typed(in.bytes(in.byte() % 9));
      type_and_check(edit, before, s.frame, typed, in.byte());
      break;
    }
    case 1: {  // one typed character, as the window system hands them over
      const char32_t c =
          ((static_cast<char32_t>(in.byte()) << 16) | static_cast<std::uint16_t>(in.int16())) %
          0x110000;
      type_and_check(edit, before, s.frame, base::utf8_of(c), in.byte() & 0x0F);
      break;
    }
    case 2: {  // a key press
      const gui::Key key = pick(keys, in.byte());
      const std::uint8_t modifiers = in.byte();
      gui::text_edit_key(edit, s.frame, key, modifiers);
      if (key == gui::Key::Return || key == gui::Key::KeypadEnter) {
        FUZZ_CHECK(edit.return_presses == before.return_presses + 1);
        check_insertion(edit, before, s.frame, "\n");
        // A line break needs a second line, which an area of one line's height never has.
        if (s.frame.area.h <= 2 * s.frame.font_size + 1) {
          FUZZ_CHECK(edit.text == before.text);
        }
      } else if (key == gui::Key::Backspace || key == gui::Key::Delete) {
        check_removal(edit, before);
      } else {
        FUZZ_CHECK(edit.text == before.text && edit.text_changed == before.text_changed);
        if (key == gui::Key::A && (modifiers & gui::modifier_ctrl)) {
          FUZZ_CHECK(edit.cursor.selection && edit.cursor.anchor == gui::TextPosition{});
        }
      }
      break;
    }
    case 3: {  // a button press
      const gui::MouseButton button = pick(buttons, in.byte());
      const gui::Point point = read_point(in, s.frame);
      gui::text_edit_press(edit, s.frame, button, point);
      FUZZ_CHECK(edit.text == before.text && edit.text_changed == before.text_changed);
      if (button == gui::MouseButton::Left) {
        FUZZ_CHECK(!edit.cursor.selection && edit.drag == gui::DragState::Selecting);
      } else {
        FUZZ_CHECK(edit.cursor == before.cursor);
      }
      break;
    }
    case 4: {  // pointer motion
      gui::text_edit_motion(edit, s.frame, read_point(in, s.frame));
      FUZZ_CHECK(edit.text == before.text && edit.text_changed == before.text_changed);
      if (before.drag == gui::DragState::None) FUZZ_CHECK(edit.cursor == before.cursor);
      if (before.drag == gui::DragState::Selecting) {
        FUZZ_CHECK(edit.cursor.anchor == before.cursor.anchor);
      }
      break;
    }
    case 5: {  // a button release
      const gui::MouseButton button = pick(buttons, in.byte());
      gui::text_edit_release(edit, button);
      FUZZ_CHECK(edit.text == before.text && edit.cursor == before.cursor);
      if (button == gui::MouseButton::Left) FUZZ_CHECK(edit.drag == gui::DragState::None);
      break;
    }
    case 6:  // the next pass with the panel's text
      s.next_pass();
      s.begin();
      break;
    case 7: {  // a text handed in from outside, any bytes, any number of lines
      s.next_pass();
      s.panel_text.assign(in.bytes(in.byte() % 48));
      s.handed_in_invalid = !base::is_valid_utf8(s.panel_text);
      s.begin();
      break;
    }
    case 8:  // another area: the window was resized
      s.next_pass();
      s.frame = read_frame(in);
      s.begin();
      break;
    case 9:
      check_drawing(edit, s.frame, in.byte() & 1);
      break;
  }
  check_layout(edit, s.frame);
  check_cursor(edit);
  if (!s.handed_in_invalid) FUZZ_CHECK(base::is_valid_utf8(edit.text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  Session session;
  session.begin();
  // Bounded, so that a long input cannot make one run slow.
  for (int step = 0; step < 2000 && !in.empty(); ++step) apply(session, in);
  return 0;
}
