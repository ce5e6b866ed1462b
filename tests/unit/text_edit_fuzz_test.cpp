// Seeded random input sequences: whatever arrives, the text stays valid UTF-8, the layout
// matches the text, the cursor stays inside it and nothing crashes or loops.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "gui/text_edit.h"
#include "tests/unit/text_area_fixture.h"

namespace {

// Frames keep a pointer to this font, so it lives at namespace scope for the whole test run.
const gui::Font font = test_support::fake_font(15);

// Besides plain characters, the pool holds malformed UTF-8 (surrogates, an overlong form, a
// truncated sequence, a stray continuation byte and 0xFF), an empty string, control characters, a
// combining mark, private-use characters and a two-character string.
const std::vector<std::string> typed_pool = {
    "0",
    "1",
    "5",
    "9",
    ".",
    ",",
    "-",
    "e",
    "A",
    "V",
    " ",
    "\u00A0",
    "\u00e9",
    "\u0301",
    "\u20ac",
    "\U0001F600",
    "\uF700",
    "\uF701",
    "\uF703",
    "\uF704",
    "",
    "\n",
    "\r",
    "\t",
    "\xED\xA0\x80",  // lone surrogate
    "\xED\xB0\x80",
    "\xFF",
    "\xC0\xAF",
    "\xE2\x82",
    "\x80",
    "ab",
};

// These fragments build texts handed in from outside. All are valid UTF-8, including the CRLF
// pair, a lone CR and U+2028.
const std::vector<std::string> fragment_pool = {
    "0",  "1",      "2.5",    ",",          " ",  "  ",     "\n", "\r\n",
    "\r", "\u00A0", "\u00e9", "\U0001F600", "AV", "\u2028", "x",
};

const std::vector<gui::Key> keys = {
    gui::Key::Escape,      gui::Key::Backspace, gui::Key::Delete,    gui::Key::Return,
    gui::Key::KeypadEnter, gui::Key::Left,      gui::Key::Right,     gui::Key::Up,
    gui::Key::Down,        gui::Key::Home,      gui::Key::End,       gui::Key::A,
    gui::Key::E,           gui::Key::LeftCtrl,  gui::Key::LeftShift, gui::Key::Other,
};

// Left appears twice, so it is picked with probability 1/2 and Right and Middle with 1/4 each.
const std::vector<gui::MouseButton> buttons = {gui::MouseButton::Left, gui::MouseButton::Left,
                                               gui::MouseButton::Right, gui::MouseButton::Middle};

// Between 0 and 25 fragments are joined, so the empty text occurs too.
std::string random_text(std::mt19937& rng) {
  std::string s;
  const int fragments = std::uniform_int_distribution<int>(0, 25)(rng);
  for (int i = 0; i < fragments; ++i) {
    s +=
        fragment_pool[std::uniform_int_distribution<std::size_t>(0, fragment_pool.size() - 1)(rng)];
  }
  return s;
}

gui::TextAreaFrame random_frame(std::mt19937& rng) {
  // 111 (the start width) is listed three times, so it has weight 3/9. The others probe zero,
  // negative, hugely negative, very wide and narrow areas.
  static const std::vector<double> widths = {111, 111, 111, 0, -20, -1e9, 30, 500, 7.5};
  gui::TextAreaFrame frame{text_edit_test::start_area, &font, 15};
  frame.area.w = widths[std::uniform_int_distribution<std::size_t>(0, widths.size() - 1)(rng)];
  // One frame in ten has font size 0.
  if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) frame.font_size = 0;
  return frame;
}

// char_bytes holds the byte offset of each character boundary, one more entry than there are
// characters, with the last equal to the text's size. Lines must be ordered, must not overlap, and
// their byte ranges must agree with those boundaries.
void check_layout(const gui::TextEdit& edit, const gui::TextAreaFrame& frame) {
  const gui::TextLayout& layout = edit.layout;
  ASSERT_FALSE(layout.lines.empty());
  ASSERT_EQ(layout.char_bytes.back(), edit.text.size());
  ASSERT_EQ(layout.char_bytes.size(), layout.chars.size() + 1);
  // A character always joins an empty line, so there are never more lines than characters + 1.
  ASSERT_LE(layout.lines.size(), layout.chars.size() + 1);
  std::size_t previous_end = 0;
  for (std::size_t k = 0; k < layout.lines.size(); ++k) {
    const gui::TextLine& line = layout.lines[k];
    ASSERT_LE(previous_end, line.char_begin);
    ASSERT_LE(line.char_begin, line.char_end);
    ASSERT_EQ(line.byte_begin, layout.char_bytes[line.char_begin]);
    ASSERT_EQ(line.byte_end, layout.char_bytes[line.char_end]);
    ASSERT_EQ(line.boundary_x.size(), line.char_count() + 1);
    // The width was tested before each later character joined.
    if (line.char_count() >= 2) {
      // boundary_x[count - 1] is where the last character begins, so everything before it must lie
      // within the width. The last character may overflow, and a lone character may be wider than
      // the area.
      ASSERT_LE(line.boundary_x[line.char_count() - 1], frame.area.w) << "line " << k;
    }
    previous_end = line.char_end;
  }
  // A layout made from scratch must give the same line count, so a stored layout never goes stale
  // after edits.
  const gui::TextLayout fresh =
      gui::lay_out_text(edit.text, frame.font, frame.font_size, frame.area.w);
  ASSERT_EQ(fresh.lines.size(), layout.lines.size());
}

void check_cursor(const gui::TextEdit& edit) {
  // Both ends of the cursor must name an existing line and an index from 0 up to that line's
  // character count. Without a selection, the two ends must coincide.
  for (gui::TextPosition p : {edit.cursor.anchor, edit.cursor.moving}) {
    ASSERT_LT(p.line, edit.layout.lines.size());
    ASSERT_LE(p.index, edit.layout.lines[p.line].char_count());
  }
  if (!edit.cursor.selection) {
    ASSERT_EQ(edit.cursor.anchor, edit.cursor.moving);
  }
}

void run_sequence(unsigned seed, int steps) {
  SCOPED_TRACE(seed);
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  gui::TextEdit edit;
  gui::TextAreaFrame frame = random_frame(rng);
  std::string panel_text = "0.0";
  gui::text_edit_begin(edit, panel_text, frame);

  for (int step = 0; step < steps; ++step) {
    const std::string before = edit.text;
    bool typed = false;
    // This is a random 4-bit modifier mask. Typing applies it only one time in four, while keys
    // always get it.
    const auto modifiers = static_cast<std::uint8_t>(pick(16));
    const gui::Point point{std::uniform_real_distribution<double>(-250, 250)(rng),
                           std::uniform_real_distribution<double>(-80, 80)(rng)};
    // Out of 12 picks, typing and keys get 3 each, motion 2, and press, release, end-of-pass and
    // drawing 1 each.
    switch (pick(12)) {
      case 0:
      case 1:
      case 2:
        gui::text_edit_type(edit, frame, typed_pool[pick(static_cast<int>(typed_pool.size()))],
                            pick(4) == 0 ? modifiers : 0);
        typed = true;
        break;
      case 3:
      case 4:
      case 5:
        gui::text_edit_key(edit, frame, keys[pick(static_cast<int>(keys.size()))], modifiers);
        break;
      case 6:
        gui::text_edit_press(edit, frame, buttons[pick(static_cast<int>(buttons.size()))], point);
        break;
      case 7:
      case 8:
        gui::text_edit_motion(edit, frame, point);
        break;
      case 9:
        gui::text_edit_release(edit, buttons[pick(static_cast<int>(buttons.size()))]);
        break;
      case 10: {
        // End of a pass: the panel takes the update; sometimes the text is swapped outside.
        const gui::TextEditReport report = gui::text_edit_end(edit);
        if (report.new_text) {
          ASSERT_TRUE(base::is_valid_utf8(*report.new_text));
          panel_text = *report.new_text;
        }
        // One pass in three replaces the panel's text, and begin must then adopt it exactly, as
        // checked at 841.
        if (pick(3) == 0) panel_text = random_text(rng);
        if (pick(4) == 0) frame = random_frame(rng);
        gui::text_edit_begin(edit, panel_text, frame);
        ASSERT_EQ(edit.text, panel_text);
        break;
      }
      case 11: {
        gui::DrawList list;
        // The drawn glyph count must equal the characters that lie on lines, so nothing off a line
        // is drawn and no line character is skipped.
        gui::draw_text_edit(edit, frame, 0, gui::black, pick(2) == 0, list);
        std::size_t on_lines = 0;
        for (const gui::TextLine& line : edit.layout.lines) on_lines += line.char_count();
        std::size_t drawn = 0;
        for (const gui::Primitive& p : list.primitives) {
          if (const auto* run = std::get_if<gui::GlyphRun>(&p)) drawn += run->glyphs.size();
        }
        ASSERT_EQ(drawn, on_lines);
        break;
      }
    }
    ASSERT_TRUE(base::is_valid_utf8(edit.text)) << "step " << step;
    ASSERT_NO_FATAL_FAILURE(check_layout(edit, frame)) << "step " << step;
    ASSERT_NO_FATAL_FAILURE(check_cursor(edit)) << "step " << step;
    // A keystroke that changed the text must leave a layout that text_fits accepts. Texts set
    // through begin are not held to this.
    if (typed && edit.text != before) {
      ASSERT_TRUE(gui::text_fits(edit.layout, frame)) << "step " << step;
    }
  }
}

TEST(TextEditFuzz, RandomInputNeverBreaksTheText) {
  // Six fixed seeds of 6000 steps each keep the run repeatable, and SCOPED_TRACE names the failing
  // seed.
  for (unsigned seed : {1u, 2u, 3u, 42u, 2024u, 77777u}) {
    ASSERT_NO_FATAL_FAILURE(run_sequence(seed, 6000));
  }
}

TEST(TextEditFuzz, RandomTextsAndWidthsLayOut) {
  std::mt19937 rng(9);
  for (int i = 0; i < 3000; ++i) {
    gui::TextEdit edit;
    const gui::TextAreaFrame frame = random_frame(rng);
    const std::string text = random_text(rng);
    gui::text_edit_begin(edit, text, frame);
    ASSERT_NO_FATAL_FAILURE(check_layout(edit, frame)) << i;
    // Every character is on a line or is a break or the whitespace a wrap ended at.
    std::size_t on_lines = 0;
    for (const gui::TextLine& line : edit.layout.lines) on_lines += line.char_count();
    // At most two characters per line may lie off the lines. For example, 3 lines allow up to 6
    // such characters.
    ASSERT_LE(edit.layout.chars.size() - on_lines, 2 * edit.layout.lines.size()) << i;
    // Any point hits a position inside the text.
    const gui::TextPosition p =
        gui::nearest_position(edit.layout, frame,
                              {std::uniform_real_distribution<double>(-300, 300)(rng),
                               std::uniform_real_distribution<double>(-300, 300)(rng)});
    ASSERT_LT(p.line, edit.layout.lines.size());
    ASSERT_LE(p.index, edit.layout.lines[p.line].char_count());
  }
}

}  // namespace
