// The text area's layout, positions, edits, report and drawing, with a fake font whose glyphs
// are all 8 px wide at size 15.
#include "gui/text_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/text_area_fixture.h"

namespace {

using gui::Key;
using gui::LineEnd;
using gui::MouseButton;
using gui::TextCursor;
using gui::TextEdit;
using gui::TextPosition;
using text_edit_test::start_area;

// Modifier masks are single `uint8_t` values that the cases combine with `|`, as in `shift |
// ctrl`; a modifiers value of 0 means no modifier is held.
constexpr std::uint8_t ctrl = gui::modifier_ctrl;
constexpr std::uint8_t shift = gui::modifier_shift;
constexpr std::uint8_t alt = gui::modifier_alt;

// One font serves every layout, edit and drawing below, so each pixel figure can be checked by
// hand. The one pair that kerns is A followed by V, which pulls V 2 px to the left.
const gui::Font font = test_support::fake_font(15);

// The rect's x is its centre, so setting x to left + width / 2 keeps the left edge fixed while
// only the wrap width changes. For example, `frame_of(500)` and `frame` hit-test and draw from the
// same left edge. A negative width is passed through as it stands.
gui::TextAreaFrame frame_of(double width = start_area.w) {
  gui::Rect area = start_area;
  area.w = width;
  area.x = start_area.left() + width / 2;  // the left edge stays where it is
  return {area, &font, 15};
}

// This is the default frame at the start area's own width, which the tests treat as 111 px: room
// for 13 whole glyphs and one that overhangs.
const gui::TextAreaFrame frame = frame_of();

TextCursor at(std::size_t index) {
  return gui::single_cursor({0, index});
}
// The anchor comes first and the moving end second. That order decides which end Shift+arrow moves
// and which end the cursor is drawn at.
TextCursor select(std::size_t anchor, std::size_t moving) {
  return gui::selection_cursor({0, anchor}, {0, moving});
}

// The cursor is set after `text_edit_begin`, replacing whatever cursor begin chose. It is not
// clamped here, so callers pass positions that exist in the layout.
TextEdit edit_of(const std::string& text, TextCursor cursor = {},
                 const gui::TextAreaFrame& f = frame) {
  TextEdit edit;
  gui::text_edit_begin(edit, text, f);
  edit.cursor = cursor;
  return edit;
}

// `byte_end` stops before the line's break bytes, which is why "a\r\nb" yields "a" and "b" with no
// CR or LF in either piece.
std::vector<std::string> line_texts(const gui::TextLayout& layout, const std::string& text) {
  std::vector<std::string> out;
  for (const gui::TextLine& line : layout.lines) {
    out.push_back(text.substr(line.byte_begin, line.byte_end - line.byte_begin));
  }
  return out;
}

// Character i is the digit of (i + 1) mod 10, so `digits(15)` is "123456789012345". In it, the
// 14th character is '4' and the 15th is '5', which the wrap tests rely on.
std::string digits(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + (i + 1) % 10);
  return s;
}

// ---- Layout

struct LayoutCase {
  const char* name;
  std::string text;
  double width;
  // These are the expected line contents, cut by each line's byte range.
  std::vector<std::string> lines;
  // This holds one end kind per expected line. The last entry is always `TextEnd`, and a text
  // ending in a break still gets a final empty line that carries it.
  std::vector<LineEnd> ends;
};

TEST(TextLayout, SplitsByTheWrapRule) {
  // Each row lays out its text at the given wrap width with no height limit, so rows may produce
  // several lines. Width 111 is the start area's width. Widths 20 and 30 fit two and three glyphs
  // before the next one overflows.
  const std::vector<LayoutCase> cases = {
      {"empty text is one empty line", "", 111, {""}, {LineEnd::TextEnd}},
      {"short text", "12.5", 111, {"12.5"}, {LineEnd::TextEnd}},
      // 13 glyphs are 104 wide, so the 14th joins and overhangs; the 15th would start line 2.
      {"fourteen glyphs fit", digits(14), 111, {digits(14)}, {LineEnd::TextEnd}},
      {"fifteenth glyph wraps",
       digits(15),
       111,
       {digits(14), "5"},
       {LineEnd::Wrap, LineEnd::TextEnd}},
      {"line feed", "a\nb", 111, {"a", "b"}, {LineEnd::Break, LineEnd::TextEnd}},
      {"CR LF", "a\r\nb", 111, {"a", "b"}, {LineEnd::Break, LineEnd::TextEnd}},
      {"trailing break leaves an empty line",
       "a\n",
       111,
       {"a", ""},
       {LineEnd::Break, LineEnd::TextEnd}},
      {"two breaks", "\n\n", 111, {"", "", ""}, {LineEnd::Break, LineEnd::Break, LineEnd::TextEnd}},
      {"lone CR is whitespace in the line", "a\rb", 111, {"a\rb"}, {LineEnd::TextEnd}},
      {"CR before CR LF", "a\r\r\nb", 111, {"a\r", "b"}, {LineEnd::Break, LineEnd::TextEnd}},
      // a 8, b 16, space 24 (16 <= 20), then c sees 24 > 20: the line ends at the space.
      {"wraps at the whitespace", "ab cd", 20, {"ab", "cd"}, {LineEnd::Wrap, LineEnd::TextEnd}},
      {"wraps at the last whitespace",
       "a b cd",
       30,
       {"a b", "cd"},
       {LineEnd::Wrap, LineEnd::TextEnd}},
      {"no whitespace: ends before the character",
       "abcde",
       20,
       {"abc", "de"},
       {LineEnd::Wrap, LineEnd::TextEnd}},
      {"no-break space is whitespace",
       "ab\u00A0cd",
       20,
       {"ab", "cd"},
       {LineEnd::Wrap, LineEnd::TextEnd}},
      {"width zero: one glyph per line",
       "abc",
       0,
       {"a", "b", "c"},
       {LineEnd::Wrap, LineEnd::Wrap, LineEnd::TextEnd}},
      // Each character still joins an empty line; a whitespace that began a line ends it empty.
      {"negative width",
       "ab c",
       -1,
       {"a", "b", "", "c"},
       {LineEnd::Wrap, LineEnd::Wrap, LineEnd::Wrap, LineEnd::TextEnd}},
      {"multibyte characters",
       "\u00e9\u20ac\U0001F600",
       111,
       {"\u00e9\u20ac\U0001F600"},
       {LineEnd::TextEnd}},
  };
  // Every row is laid out from scratch, so one row's result cannot leak into the next.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments are the text, the font, the size in px and the wrap width. No frame is
    // involved, so only width limits the lines.
    const gui::TextLayout layout = gui::lay_out_text(c.text, &font, 15, c.width);
    EXPECT_EQ(line_texts(layout, c.text), c.lines);
    std::vector<LineEnd> ends;
    // Ends are compared as a separate vector so that a line with the right text but the wrong end
    // kind still fails.
    for (const gui::TextLine& line : layout.lines) ends.push_back(line.end);
    EXPECT_EQ(ends, c.ends);
  }
}

// The text "ab cd\r\né" wraps at the space with width 20 and breaks at CR LF. That gives chars a0
// b1 sp2 c3 d4 CR5 LF6 é7. Because every character before é is one byte, é starts at byte 7 and,
// being two bytes, ends at byte 9.
TEST(TextLayout, KeepsWidthsCharactersAndBoundaries) {
  const std::string text = "ab cd\r\n\u00e9";
  const gui::TextLayout layout = gui::lay_out_text(text, &font, 15, 20);
  ASSERT_EQ(layout.lines.size(), 3u);
  const gui::TextLine& first = layout.lines[0];
  EXPECT_EQ(first.char_begin, 0u);
  EXPECT_EQ(first.char_end, 2u);
  EXPECT_DOUBLE_EQ(first.width, 16);  // its width before the whitespace it ended at
  EXPECT_EQ(layout.lines[1].char_begin, 3u);
  EXPECT_EQ(layout.lines[1].byte_end, 5u);
  const gui::TextLine& last = layout.lines[2];
  EXPECT_EQ(last.char_begin, 7u);
  EXPECT_EQ(last.byte_begin, 7u);
  EXPECT_EQ(last.byte_end, 9u);
  EXPECT_EQ(last.char_count(), 1u);
  // Each line has one boundary per position, which is its character count plus one: here 0, 8 and
  // 16 for "cd".
  EXPECT_EQ(layout.lines[1].boundary_x, (std::vector<double>{0, 8, 16}));
}

TEST(TextLayout, AdvanceIncludesKerningWithTheGlyphBefore) {
  const gui::TextLayout layout = gui::lay_out_text("AVA", &font, 15, 111);
  // Boundaries run 0, 8, 14, 22. V starts at pen x 6, which is 8 minus the 2 px kern, and still
  // advances 8, so the boundary after it is 14.
  EXPECT_EQ(layout.lines[0].boundary_x, (std::vector<double>{0, 8, 14, 22}));
  // `pen_x` is indexed by the character's index in the whole text and measured from its own line's
  // left edge. The wrapped check below relies on this.
  EXPECT_DOUBLE_EQ(layout.pen_x[1], 6);
  EXPECT_DOUBLE_EQ(layout.lines[0].width, 22);
  // Wrapped onto a line of its own, V has no glyph before it to kern with.
  const gui::TextLayout wrapped = gui::lay_out_text("AV", &font, 15, 0);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(wrapped.lines[1].width, 8);
  EXPECT_DOUBLE_EQ(wrapped.pen_x[1], 0);
}

TEST(TextLayout, OnlyOneLineFitsTheArea) {
  // The height is 15 px per line plus a 1 px gap between lines: one line gives 15, two give 31,
  // and zero lines give 0.
  EXPECT_DOUBLE_EQ(gui::text_height(1, 15), 15);
  EXPECT_DOUBLE_EQ(gui::text_height(2, 15), 31);
  EXPECT_DOUBLE_EQ(gui::text_height(0, 15), 0);
  EXPECT_TRUE(gui::text_fits(gui::lay_out_text(digits(14), &font, 15, 111), frame));
  EXPECT_FALSE(gui::text_fits(gui::lay_out_text(digits(15), &font, 15, 111), frame));
}

TEST(TextLayout, BrokenFontsLayOutWithoutAdvances) {
  // A default font has no glyph functions, yet layout still yields a line, with every advance
  // taken as 0.
  gui::Font empty;  // no functions at all
  const gui::TextLayout layout = gui::lay_out_text("ab", &empty, 15, 111);
  EXPECT_EQ(layout.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(layout.lines[0].width, 0);
  gui::Font flat = test_support::fake_font(15);
  // With descent equal to ascent, the scale is treated as infinite and advances again come out as
  // 0 rather than as a non-finite width.
  flat.descent = flat.ascent;  // infinite scale
  EXPECT_DOUBLE_EQ(gui::lay_out_text("ab", &flat, 15, 111).lines[0].width, 0);
  // A null font is accepted and still produces one line.
  EXPECT_EQ(gui::lay_out_text("ab", nullptr, 15, 111).lines.size(), 1u);
  // Invalid bytes are characters of their own.
  EXPECT_EQ(gui::lay_out_text("a\xFF\xE2\x82", &font, 15, 111).lines[0].char_count(), 4u);
}

// ---- Positions

TEST(TextPositions, MapToCharactersAndBytes) {
  // "ébCRLFcd" has chars é0 b1 CR2 LF3 c4 d5 and bytes é0–1 b2 CR3 LF4 c5 d6. Position {1,1} is
  // therefore char 5 and byte 6, one byte past its character index because of é.
  const std::string text = "\u00e9b\r\ncd";
  const gui::TextLayout layout = gui::lay_out_text(text, &font, 15, 111);
  EXPECT_EQ(gui::char_index_of(layout, {1, 1}), 5u);
  EXPECT_EQ(gui::byte_offset_of(layout, {1, 1}), 6u);
  EXPECT_EQ(gui::byte_offset_of(layout, {0, 1}), 2u);  // after the two-byte é
  EXPECT_EQ(gui::position_of_char(layout, 2), (TextPosition{0, 2}));
  EXPECT_EQ(gui::position_of_char(layout, 3), (TextPosition{0, 2}));  // between CR and LF
  EXPECT_EQ(gui::position_of_char(layout, 4), (TextPosition{1, 0}));
  // An index past the text clamps to the last line's end.
  EXPECT_EQ(gui::position_of_char(layout, 99), (TextPosition{1, 2}));
  // Clamping caps the index at the line's length. A line past the last one becomes the end of the
  // last line.
  EXPECT_EQ(gui::clamp_position(layout, {0, 9}), (TextPosition{0, 2}));
  EXPECT_EQ(gui::clamp_position(layout, {5, 0}), (TextPosition{1, 2}));
  EXPECT_DOUBLE_EQ(gui::boundary_x_of(layout, {1, 2}), 16);
}

TEST(TextPositions, StepAndWordMoves) {
  // The line "ab cd  ef" holds a0 b1 sp2 c3 d4 sp5 sp6 e7 f8 with its end at 9, followed by line
  // "x".
  const gui::TextLayout layout = gui::lay_out_text("ab cd  ef\nx", &font, 15, 111);
  using P = TextPosition;
  // Stepping across the line break is one step in either direction, although the break is a
  // character of the text.
  EXPECT_EQ(gui::position_back(layout, {1, 0}), (P{0, 9}));
  EXPECT_EQ(gui::position_forward(layout, {0, 9}), (P{1, 0}));
  EXPECT_EQ(gui::position_back(layout, {0, 0}), std::nullopt);
  EXPECT_EQ(gui::position_forward(layout, {1, 1}), std::nullopt);

  // A word-start move first skips whitespace backwards and then the word: from 7 it passes spaces
  // 6 and 5, then "cd", and lands on 3.
  EXPECT_EQ(gui::previous_word_start(layout, {0, 7}), (P{0, 3}));  // over "  ", then "cd"
  EXPECT_EQ(gui::previous_word_start(layout, {0, 4}), (P{0, 3}));
  EXPECT_EQ(gui::previous_word_start(layout, {0, 3}), (P{0, 0}));
  // At a line start, the move goes only as far as the previous line's end, not to a word start
  // inside that line.
  EXPECT_EQ(gui::previous_word_start(layout, {1, 0}), (P{0, 9}));
  EXPECT_EQ(gui::previous_word_start(layout, {0, 0}), std::nullopt);

  EXPECT_EQ(gui::next_word_end(layout, {0, 0}), (P{0, 2}));
  // A word-end move skips whitespace forwards and then the word: from 5 it passes two spaces and
  // "ef", landing on 9.
  EXPECT_EQ(gui::next_word_end(layout, {0, 5}), (P{0, 9}));
  EXPECT_EQ(gui::next_word_end(layout, {0, 4}), (P{0, 5}));
  EXPECT_EQ(gui::next_word_end(layout, {0, 9}), (P{1, 0}));
  EXPECT_EQ(gui::next_word_end(layout, {1, 1}), std::nullopt);
}

TEST(TextPositions, HitTestFindsTheNearestLineAndBoundary) {
  // The boundaries of "12.5" lie at left + 0, 8, 16, 24 and 32. A hit picks the nearest one. Left
  // + 3 is 3 from 0 and 5 from 8, so it gives 0. Left + 20.5 is 3.5 from 24 and 4.5 from 16, so it
  // gives 3.
  const gui::TextLayout one = gui::lay_out_text("12.5", &font, 15, 111);
  const double left = start_area.left();
  struct Case {
    double x;
    double y;
    TextPosition expected;
  };
  for (const Case& c : std::vector<Case>{
           {left + 3, 0, {0, 0}},
           {left + 5, 0, {0, 1}},
           {left + 20.5, 0, {0, 3}},
           {left - 50, 0, {0, 0}},
           {left + 500, 0, {0, 4}},  // past the right edge: the end
           {left + 9, -40, {0, 1}},  // below the area: still the only line
           {left + 9, 40, {0, 1}},
       }) {
    // With a single line, every y, above or below the area, hits that line. Only x matters.
    EXPECT_EQ(gui::nearest_position(one, frame, {c.x, c.y}), c.expected) << c.x << "," << c.y;
  }
  const gui::TextLayout two = gui::lay_out_text("ab\ncd", &font, 15, 111);
  const double top = start_area.top();
  EXPECT_EQ(gui::nearest_position(two, frame, {left + 9, top - 15.4}), (TextPosition{0, 1}));
  EXPECT_EQ(gui::nearest_position(two, frame, {left + 9, top - 15.6}), (TextPosition{1, 1}));
  EXPECT_EQ(gui::nearest_position(two, frame, {left + 9, top - 300}), (TextPosition{1, 1}));
}

TEST(TextPositions, LineBoxesAsDrawn) {
  const gui::TextLayout two = gui::lay_out_text("ab\ncde", &font, 15, 111);
  const gui::Rect box = gui::line_box(two, frame, 1);
  EXPECT_DOUBLE_EQ(box.left(), start_area.left());
  EXPECT_DOUBLE_EQ(box.w, 24);
  EXPECT_DOUBLE_EQ(box.top(), start_area.top() - 16);
  EXPECT_DOUBLE_EQ(box.h, 15);
}

// ---- Keys

struct KeyCase {
  const char* name;
  std::string text;
  TextCursor cursor;
  Key key;
  std::uint8_t modifiers;
  std::string expected_text;
  // The expected cursor is compared whole, so a single cursor and an empty selection at the same
  // spot count as different results.
  TextCursor expected_cursor;
  // This says whether `text_edit_end` should hand back a new text for the pass, not whether the
  // text changed.
  bool reported;
};

// Each case builds a fresh edit, applies one key, then ends the pass. No table here presses
// Return, so the report's `return_presses` must stay 0.
void run_key_cases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextEdit edit = edit_of(c.text, c.cursor);
    gui::text_edit_key(edit, frame, c.key, c.modifiers);
    const gui::TextEditReport report = gui::text_edit_end(edit);
    EXPECT_EQ(edit.text, c.expected_text);
    EXPECT_EQ(edit.cursor, c.expected_cursor);
    // When new text is reported it must equal the text after the key, checked just below.
    EXPECT_EQ(report.new_text.has_value(), c.reported);
    if (report.new_text) {
      EXPECT_EQ(*report.new_text, c.expected_text);
    }
    EXPECT_EQ(report.return_presses, 0u);
  }
}

// "ab cd  ef": a0 b1 _2 c3 d4 _5 _6 e7 f8, end 9.
const std::string words = "ab cd  ef";

TEST(TextEditKeys, BackspaceAndDelete) {
  // Any Backspace or Delete is reported, even one that removes nothing, such as at the text's ends
  // or with an empty selection. With Ctrl, the removal runs to the previous word start or the next
  // word end. A non-empty selection is removed as a whole whether or not Ctrl is held. Multibyte
  // characters go out as one character.
  run_key_cases({
      {"backspace", words, at(4), Key::Backspace, 0, "ab d  ef", at(3), true},
      {"backspace at start removes nothing, still reported", words, at(0), Key::Backspace, 0, words,
       at(0), true},
      {"ctrl backspace to the previous word start", words, at(7), Key::Backspace, ctrl, "ab ef",
       at(3), true},
      {"ctrl backspace inside a word", words, at(4), Key::Backspace, ctrl, "ab d  ef", at(3), true},
      {"ctrl backspace at start", words, at(0), Key::Backspace, ctrl, words, at(0), true},
      {"backspace removes the selection", words, select(7, 3), Key::Backspace, 0, "ab ef", at(3),
       true},
      {"ctrl makes no difference to a selection", words, select(3, 7), Key::Backspace, ctrl,
       "ab ef", at(3), true},
      {"empty selection removes nothing", words, select(4, 4), Key::Backspace, 0, words, at(4),
       true},
      {"backspace a multibyte character", "a\u00e9b", at(2), Key::Backspace, 0, "ab", at(1), true},
      {"delete", words, at(3), Key::Delete, 0, "ab d  ef", at(3), true},
      {"delete at end removes nothing, still reported", words, at(9), Key::Delete, 0, words, at(9),
       true},
      {"ctrl delete to the end of the word", words, at(4), Key::Delete, ctrl, "ab c  ef", at(4),
       true},
      {"ctrl delete over whitespace and the next word", words, at(5), Key::Delete, ctrl, "ab cd",
       at(5), true},
      {"delete removes the selection", words, select(2, 5), Key::Delete, 0, "ab  ef", at(2), true},
      {"delete a four-byte character", "a\U0001F600b", at(1), Key::Delete, 0, "ab", at(1), true},
  });
}

TEST(TextEditKeys, ArrowsOnOneLine) {
  // Plain Left and Right collapse a selection to its first or last end without stepping further.
  // Ctrl moves by word from that end. Shift keeps the anchor and moves the other end, and at the
  // start it still turns the cursor into a selection, `select(0, 0)`. On a single line Up and Down
  // only collapse; with Shift they make an empty or unchanged selection.
  run_key_cases({
      {"left", words, at(4), Key::Left, 0, words, at(3), false},
      {"left at start stays", words, at(0), Key::Left, 0, words, at(0), false},
      {"ctrl left over whitespace and a word", words, at(7), Key::Left, ctrl, words, at(3), false},
      {"ctrl left inside a word", words, at(4), Key::Left, ctrl, words, at(3), false},
      {"ctrl left to the line start", words, at(3), Key::Left, ctrl, words, at(0), false},
      {"left collapses to the first end", words, select(7, 3), Key::Left, 0, words, at(3), false},
      {"left collapses to the first end (reversed)", words, select(3, 7), Key::Left, 0, words,
       at(3), false},
      {"ctrl left from the selection's first end", words, select(4, 7), Key::Left, ctrl, words,
       at(3), false},
      {"shift left extends", words, at(4), Key::Left, shift, words, select(4, 3), false},
      {"shift left keeps the anchor", words, select(7, 4), Key::Left, shift, words, select(7, 3),
       false},
      {"shift ctrl left", words, at(9), Key::Left, shift | ctrl, words, select(9, 7), false},
      {"shift left at start is an empty selection", words, at(0), Key::Left, shift, words,
       select(0, 0), false},
      {"right", words, at(4), Key::Right, 0, words, at(5), false},
      {"right at end stays", words, at(9), Key::Right, 0, words, at(9), false},
      {"ctrl right inside a word", words, at(4), Key::Right, ctrl, words, at(5), false},
      {"ctrl right over whitespace and a word", words, at(5), Key::Right, ctrl, words, at(9),
       false},
      {"ctrl right at end stays", words, at(9), Key::Right, ctrl, words, at(9), false},
      {"right collapses to the last end", words, select(7, 3), Key::Right, 0, words, at(7), false},
      {"ctrl right from the selection's last end", words, select(3, 5), Key::Right, ctrl, words,
       at(9), false},
      {"shift right", words, at(4), Key::Right, shift, words, select(4, 5), false},
      {"up leaves a single cursor", words, at(4), Key::Up, 0, words, at(4), false},
      {"ctrl up too", words, at(4), Key::Up, ctrl, words, at(4), false},
      {"down leaves a single cursor", words, at(4), Key::Down, 0, words, at(4), false},
      {"up collapses to the first end", words, select(7, 3), Key::Up, 0, words, at(3), false},
      {"down collapses to the last end", words, select(7, 3), Key::Down, 0, words, at(7), false},
      {"shift up", words, at(4), Key::Up, shift, words, select(4, 4), false},
      {"shift down", words, select(2, 4), Key::Down, shift, words, select(2, 4), false},
  });
}

TEST(TextEditKeys, HomeEndSelectAllAndOthers) {
  // Home and End collapse any selection, and Shift with Home does not extend. Ctrl+A selects from
  // 0 to the end, and Ctrl+E goes to the end. The same letters without Ctrl, Escape, modifier keys
  // and `Key::Other` leave the cursor alone and report nothing.
  run_key_cases({
      {"home", words, at(4), Key::Home, 0, words, at(0), false},
      {"home with a selection", words, select(7, 3), Key::Home, shift, words, at(0), false},
      {"end", words, at(4), Key::End, 0, words, at(9), false},
      {"end with a selection", words, select(7, 3), Key::End, 0, words, at(9), false},
      {"ctrl a selects all", words, at(4), Key::A, ctrl, words, select(0, 9), false},
      {"a alone does nothing", words, at(4), Key::A, 0, words, at(4), false},
      {"ctrl e goes to the end", words, select(1, 2), Key::E, ctrl, words, at(9), false},
      {"e alone does nothing", words, at(4), Key::E, shift, words, at(4), false},
      {"escape", words, select(1, 2), Key::Escape, 0, words, select(1, 2), false},
      {"modifier keys", words, at(1), Key::LeftCtrl, 0, words, at(1), false},
      {"other keys", words, at(1), Key::Other, ctrl, words, at(1), false},
  });
}

TEST(TextEditKeys, AcrossLines) {
  using gui::selection_cursor;
  using gui::single_cursor;
  const std::string two = "abcd\nef";
  const std::string crlf = "ab\r\ncd";
  // This helper builds a single cursor on any line, for the two-line texts below.
  const auto on = [](std::size_t line, std::size_t index) { return single_cursor({line, index}); };
  run_key_cases({
      {"up to the same x", two, on(1, 2), Key::Up, 0, two, on(0, 2), false},
      {"down to the nearest x", two, on(0, 4), Key::Down, 0, two, on(1, 2), false},
      {"down on the last line stays", two, on(1, 1), Key::Down, 0, two, on(1, 1), false},
      {"up on the first line stays", two, on(0, 3), Key::Up, 0, two, on(0, 3), false},
      {"left across the break", two, on(1, 0), Key::Left, 0, two, on(0, 4), false},
      {"right across the break", two, on(0, 4), Key::Right, 0, two, on(1, 0), false},
      {"ctrl right from a line end", two, on(0, 4), Key::Right, ctrl, two, on(1, 0), false},
      {"ctrl left from a line start", two, on(1, 0), Key::Left, ctrl, two, on(0, 4), false},
      {"backspace joins the lines", two, on(1, 0), Key::Backspace, 0, "abcdef", on(0, 4), true},
      {"delete joins the lines", two, on(0, 4), Key::Delete, 0, "abcdef", on(0, 4), true},
      {"backspace removes CR LF", crlf, on(1, 0), Key::Backspace, 0, "abcd", on(0, 2), true},
      {"home goes to the anchor's line", two, selection_cursor({0, 2}, {1, 1}), Key::Home, 0, two,
       on(0, 0), false},
      {"end goes to the moving line", two, selection_cursor({1, 1}, {0, 1}), Key::End, 0, two,
       on(0, 4), false},
      {"ctrl a over lines", two, on(0, 1), Key::A, ctrl, two, selection_cursor({0, 0}, {1, 2}),
       false},
      {"ctrl e over lines", two, on(0, 1), Key::E, ctrl, two, on(1, 2), false},
      {"shift down", two, on(0, 1), Key::Down, shift, two, selection_cursor({0, 1}, {1, 1}), false},
  });
}

// The wrapped line's first position and the previous line's last position are different places
// with no character between them. So the first Backspace only moves from {1,0} to {0,14}, and the
// second removes the 14th character, '4'.
TEST(TextEditKeys, BackspaceAtTheStartOfAWrappedLineStepsBackFirst) {
  // 15 digits wrap without whitespace: "12345678901234" / "5".
  TextEdit edit = edit_of(digits(15), gui::single_cursor({1, 0}));
  gui::text_edit_key(edit, frame, Key::Backspace, 0);
  EXPECT_EQ(edit.text, digits(15));  // the boundary between the lines holds no character
  EXPECT_EQ(edit.cursor, gui::single_cursor({0, 14}));
  gui::text_edit_key(edit, frame, Key::Backspace, 0);
  EXPECT_EQ(edit.text, "12345678901235");
  EXPECT_EQ(edit.cursor, gui::single_cursor({0, 13}));
}

// ---- Typing

TEST(TextEditTyping, InsertsAtTheCursorOrOverTheSelection) {
  struct Case {
    const char* name;
    std::string text;
    TextCursor cursor;
    // The typed string goes in as it is handed to `text_edit_type`, which may be several bytes for
    // one character.
    std::string typed;
    std::uint8_t modifiers;
    std::string expected_text;
    TextCursor expected_cursor;
  };
  // Ctrl stops typing, while Alt and Shift do not. U+F700 and U+F703 are dropped while U+F704 is
  // inserted. Invalid UTF-8 (a lone surrogate, a bad byte or an overlong form) inserts nothing. A
  // line feed is refused because it would make a second line. Inserting over a selection replaces
  // it and leaves a single cursor after the insert.
  const std::vector<Case> cases = {
      {"at the end", "0.0", at(3), "5", 0, "0.05", at(4)},
      {"in the middle", "0.0", at(1), "7", 0, "07.0", at(2)},
      {"over a selection", "12.5", select(1, 3), "9", 0, "195", at(2)},
      {"space between numbers", "12", at(1), " ", 0, "1 2", at(2)},
      {"multibyte counts as one character", "ab", at(1), "\u00e9", 0, "a\u00e9b", at(2)},
      {"four-byte character", "ab", at(2), "\U0001F600", 0, "ab\U0001F600", at(3)},
      {"alt does not stop typing", "1", at(1), "2", alt, "12", at(2)},
      {"shift does not stop typing", "1", at(1), "A", shift, "1A", at(2)},
      {"U+F704 is a character like any other", "", at(0), "\uF704", 0, "\uF704", at(1)},
      {"ctrl ignores typing", "1", at(1), "2", ctrl, "1", at(1)},
      {"empty text is ignored", "1", select(0, 1), "", 0, "1", select(0, 1)},
      {"U+F700 ignored", "1", at(1), "\uF700", 0, "1", at(1)},
      {"U+F703 ignored", "1", at(1), "\uF703", 0, "1", at(1)},
      {"lone surrogate dropped", "1", at(1), "\xED\xA0\x80", 0, "1", at(1)},
      {"invalid byte dropped", "1", at(1), "\xFF", 0, "1", at(1)},
      {"overlong form dropped", "1", at(1), "\xC0\xB1", 0, "1", at(1)},
      {"line feed needs a second line", "1", at(1), "\n", 0, "1", at(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextEdit edit = edit_of(c.text, c.cursor);
    gui::text_edit_type(edit, frame, c.typed, c.modifiers);
    const gui::TextEditReport report = gui::text_edit_end(edit);
    EXPECT_EQ(edit.text, c.expected_text);
    EXPECT_EQ(edit.cursor, c.expected_cursor);
    // Unlike Backspace and Delete, typing is reported only when the text actually changed, so a
    // refused or ignored insertion reports nothing.
    EXPECT_EQ(report.new_text.has_value(), c.expected_text != c.text);
  }
}

TEST(TextEditTyping, OneLineLimitRefusesTheCharacterThatStartsASecondLine) {
  // Thirteen digits are 104 px. A 14th makes 112 px on one line and is accepted.
  TextEdit edit = edit_of(digits(13), at(13));
  gui::text_edit_type(edit, frame, "4", 0);
  EXPECT_EQ(edit.text, digits(14));  // 112 px: overhangs the 111 px area by less than a glyph
  EXPECT_EQ(edit.layout.lines.size(), 1u);
  gui::text_edit_end(edit);

  // A 15th character would start a second line, so it is refused both times and the cursor stays
  // at 14. Since nothing changed, the pass has nothing to report.
  gui::text_edit_type(edit, frame, "5", 0);
  gui::text_edit_type(edit, frame, "5", 0);
  EXPECT_EQ(edit.text, digits(14));
  EXPECT_EQ(edit.cursor, at(14));
  EXPECT_FALSE(gui::text_edit_end(edit).new_text.has_value());

  // A refused insertion over a selection keeps the selection.
  edit.cursor = select(2, 2);
  gui::text_edit_type(edit, frame, "9", 0);
  EXPECT_EQ(edit.cursor, select(2, 2));

  edit.cursor = at(14);
  // Once a character is removed, the line has room again and the same digit is accepted.
  gui::text_edit_key(edit, frame, Key::Backspace, 0);
  EXPECT_EQ(edit.text, digits(13));
  gui::text_edit_type(edit, frame, "4", 0);
  EXPECT_EQ(edit.text, digits(14));
}

TEST(TextEditTyping, ASpaceThatWouldBecomeTheWrapPointIsRefusedLater) {
  TextEdit edit = edit_of(digits(13), at(13));
  // The space is accepted because 14 characters still fit on one line.
  gui::text_edit_type(edit, frame, " ", 0);  // 14th character: fits
  EXPECT_EQ(edit.text, digits(13) + " ");
  // A digit after the space would make the layout wrap at that space, giving two lines, so it is
  // refused even though 15 digits alone would also be refused.
  gui::text_edit_type(edit, frame, "4", 0);  // would wrap at the space onto a second line
  EXPECT_EQ(edit.text, digits(13) + " ");
}

TEST(TextEditTyping, ShiftLeftTwiceThenADigitReplacesTheLastTwo) {
  TextEdit edit = edit_of("12.5", at(4));
  gui::text_edit_key(edit, frame, Key::Left, shift);
  gui::text_edit_key(edit, frame, Key::Left, shift);
  // Two Shift+Left presses from 4 select ".5", with the anchor at 4 and the moving end at 2.
  EXPECT_EQ(edit.cursor, select(4, 2));
  // This copy lets the same selection be tried with a plain Left as well as with typing.
  TextEdit other = edit;

  // Typing replaces the two selected characters with one, leaving "120" with the cursor after the
  // '0'.
  gui::text_edit_type(edit, frame, "0", 0);
  EXPECT_EQ(edit.text, "120");
  EXPECT_EQ(edit.cursor, at(3));

  gui::text_edit_key(other, frame, Key::Left, 0);
  EXPECT_EQ(other.cursor, at(2));  // before the point
}

TEST(TextEditTyping, AMultiLineTextHandedInTakesOnlyRemovalsUntilReplaced) {
  const std::string long_text = digits(20);  // 14 + 6
  TextEdit edit = edit_of(long_text, at(0));
  ASSERT_EQ(edit.layout.lines.size(), 2u);
  // While the result would still have two lines, an insertion is refused, even though the text
  // handed in already had two lines.
  gui::text_edit_type(edit, frame, "1", 0);
  EXPECT_EQ(edit.text, long_text);

  edit.cursor = gui::single_cursor({1, 6});
  // Removals are always accepted: the last digit goes, leaving 19 digits on two lines.
  gui::text_edit_key(edit, frame, Key::Backspace, 0);
  EXPECT_EQ(edit.text, digits(19));
  gui::text_edit_type(edit, frame, "9", 0);  // still two lines after it: refused
  EXPECT_EQ(edit.text, digits(19));

  // After selecting all, typing replaces the whole text and the result fits one line, so the
  // insert is accepted and reported.
  gui::text_edit_key(edit, frame, Key::A, ctrl);
  gui::text_edit_type(edit, frame, "7", 0);
  EXPECT_EQ(edit.text, "7");
  EXPECT_EQ(edit.cursor, at(1));
  EXPECT_EQ(gui::text_edit_end(edit).new_text, "7");
}

// ---- Report

TEST(TextEditReport, CollectsThePassAndStartsOver) {
  // A pass collects every key and character until `text_edit_end`. Here Return and KeypadEnter are
  // each counted even with Ctrl and Shift held, and neither inserts a character.
  TextEdit edit = edit_of("0.0", at(3));
  gui::text_edit_key(edit, frame, Key::Return, 0);
  gui::text_edit_type(edit, frame, "5", 0);
  gui::text_edit_key(edit, frame, Key::KeypadEnter, ctrl | shift);
  gui::TextEditReport report = gui::text_edit_end(edit);
  EXPECT_EQ(report.new_text, "0.05");
  EXPECT_EQ(report.return_presses, 2u);
  EXPECT_EQ(edit.cursor, at(4));  // Return inserted nothing

  // Ending a pass clears what it collected, so an immediate second end reports no text and no
  // presses.
  report = gui::text_edit_end(edit);
  EXPECT_FALSE(report.new_text.has_value());
  EXPECT_EQ(report.return_presses, 0u);

  // Edits that leave the text as it was still report it.
  gui::text_edit_type(edit, frame, "9", 0);
  gui::text_edit_key(edit, frame, Key::Backspace, 0);
  EXPECT_EQ(gui::text_edit_end(edit).new_text, "0.05");

  // Cursor moves alone report nothing.
  gui::text_edit_key(edit, frame, Key::Left, 0);
  gui::text_edit_key(edit, frame, Key::A, ctrl);
  EXPECT_FALSE(gui::text_edit_end(edit).new_text.has_value());
}

// ---- Mouse

TEST(TextEditMouse, PressPlacesTheCursorAndDragSelects) {
  // The press at left + 9 is nearest boundary 8, so it replaces the whole selection with a single
  // cursor at 1 and starts a drag.
  const double left = start_area.left();
  TextEdit edit = edit_of("12.5", select(0, 4));
  gui::text_edit_press(edit, frame, MouseButton::Left, {left + 9, 0});
  EXPECT_EQ(edit.cursor, at(1));
  EXPECT_EQ(edit.drag, gui::DragState::Selecting);

  // While dragging, the anchor stays at the press position and the moving end follows the nearest
  // boundary: left + 17 gives 2.
  gui::text_edit_motion(edit, frame, {left + 17, 3});
  EXPECT_EQ(edit.cursor, select(1, 2));
  // Past the box's right edge and below it: to the end of the text.
  gui::text_edit_motion(edit, frame, {left + 300, -40});
  EXPECT_EQ(edit.cursor, select(1, 4));
  gui::text_edit_motion(edit, frame, {left - 40, 0});
  EXPECT_EQ(edit.cursor, select(1, 0));

  // Only the left button's release ends the drag. A Right release leaves it running.
  gui::text_edit_release(edit, MouseButton::Right);  // not the left button
  EXPECT_EQ(edit.drag, gui::DragState::Selecting);
  gui::text_edit_release(edit, MouseButton::Left);
  EXPECT_EQ(edit.drag, gui::DragState::None);
  // After the drag has ended, motion no longer changes the cursor.
  gui::text_edit_motion(edit, frame, {left + 300, 0});
  EXPECT_EQ(edit.cursor, select(1, 0));

  // Motion without moving off the press position still makes a selection.
  gui::text_edit_press(edit, frame, MouseButton::Left, {left + 16, 0});
  gui::text_edit_motion(edit, frame, {left + 17, 0});
  EXPECT_EQ(edit.cursor, select(2, 2));
}

TEST(TextEditMouse, OtherButtonsDoNothing) {
  TextEdit edit = edit_of("12.5", select(0, 3));
  // Presses with the right, middle or other buttons neither move the cursor nor start a drag, so
  // the following motion has nothing to extend.
  for (MouseButton b : {MouseButton::Right, MouseButton::Middle, MouseButton::Other}) {
    gui::text_edit_press(edit, frame, b, {start_area.left(), 0});
    gui::text_edit_motion(edit, frame, {start_area.left() + 30, 0});
  }
  EXPECT_EQ(edit.cursor, select(0, 3));
  EXPECT_EQ(edit.drag, gui::DragState::None);
}

TEST(TextEditMouse, PressOnASecondLine) {
  TextEdit edit = edit_of("ab\ncd", at(0));
  gui::text_edit_press(edit, frame, MouseButton::Left, {start_area.left() + 15, -12});
  EXPECT_EQ(edit.cursor, gui::single_cursor({1, 2}));
}

// ---- Text handed in from outside

TEST(TextEditOutsideChange, ClampsPositionsIntoTheNewLines) {
  struct Case {
    const char* name;
    std::string before;
    TextCursor cursor;
    TextCursor expected;
  };
  using gui::selection_cursor;
  using gui::single_cursor;
  // Handing in "1.0,0.0", seven characters on one line, clamps each end by line and index. An
  // index past 7 becomes 7, and a line past the last becomes the end of the last line, so {0,9}
  // and {1,1} both become {0,7}.
  const std::vector<Case> cases = {
      {"index within the line is kept", "3,4", at(3), at(3)},
      {"index 7 is kept", "12345678", at(7), at(7)},
      {"index past the end moves to the end", "12345678", at(8), at(7)},
      {"a later line moves to the end of the last", "1\n2", single_cursor({1, 0}), at(7)},
      {"both ends of a selection", "1234567890\nx", selection_cursor({0, 9}, {1, 1}),
       selection_cursor({0, 7}, {0, 7})},
      {"selection inside stays", "abcdefgh", select(2, 5), select(2, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextEdit edit = edit_of(c.before, c.cursor);
    gui::text_edit_begin(edit, "1.0,0.0", frame);
    EXPECT_EQ(edit.text, "1.0,0.0");
    EXPECT_EQ(edit.cursor, c.expected);
    // A text handed in through `text_edit_begin` replaces the old one without being reported by
    // the next `text_edit_end`.
    EXPECT_FALSE(gui::text_edit_end(edit).new_text.has_value());  // not our own edit
  }
}

TEST(TextEditOutsideChange, OwnEditHandedBackKeepsTheCursor) {
  TextEdit edit = edit_of("3,4", at(2));
  gui::text_edit_key(edit, frame, Key::Backspace, 0);
  const gui::TextEditReport report = gui::text_edit_end(edit);
  ASSERT_EQ(report.new_text, "34");
  // The same text handed back after the edit leaves the cursor where the edit put it, {0,1}.
  gui::text_edit_begin(edit, *report.new_text, frame);
  EXPECT_EQ(edit.cursor, at(1));
}

TEST(TextEditOutsideChange, AnotherWidthKeepsTheCursorOnItsCharacter) {
  // At width 500, twenty digits fit one line and the cursor sits at character 16.
  TextEdit edit = edit_of(digits(20), at(16), frame_of(500));
  gui::text_edit_begin(edit, digits(20), frame);  // now 14 + 6
  EXPECT_EQ(edit.cursor, gui::single_cursor({1, 2}));
  // A negative width puts one character on each line, and the cursor still lands on character 16.
  gui::text_edit_begin(edit, digits(20), frame_of(-30));  // one character per line
  EXPECT_EQ(edit.layout.lines.size(), 20u);
  EXPECT_EQ(gui::char_index_of(edit.layout, edit.cursor.moving), 16u);
}

// ---- Drawing

const gui::GlyphRun& run_of(const gui::DrawList& list) {
  // `at(0)` throws on an empty list, and `std::get` throws if the first primitive is not a glyph
  // run. So a drawing without text fails loudly here instead of reading a wrong primitive.
  return std::get<gui::GlyphRun>(list.primitives.at(0));
}

TEST(TextEditDrawing, GlyphsStandOnTheLineBoxes) {
  TextEdit edit = edit_of("ab\nAV", at(0));
  gui::DrawList list;
  // The third argument is the font id copied into the run. The boolean says whether the keyboard
  // is on this area, which decides whether a cursor and selection are drawn.
  gui::draw_text_edit(edit, frame, 3, gui::black, false, list);
  ASSERT_EQ(list.primitives.size(), 1u);  // no cursor without the keyboard
  const gui::GlyphRun& run = run_of(list);
  EXPECT_EQ(run.font, 3u);
  // The fake font at size 15 is drawn at size 15, so its glyphs need no scaling.
  EXPECT_DOUBLE_EQ(run.scale, 1);
  EXPECT_EQ(run.color, gui::black);
  const double left = start_area.left();
  // Area top at y 8 (window y 42): first baseline 15 lower, the next 16 lower again.
  ASSERT_EQ(run.glyphs.size(), 4u);
  EXPECT_EQ(run.glyphs[0].glyph, gui::GlyphId{'a'});
  EXPECT_EQ(run.glyphs[0].origin, (gui::Point{left, -7}));
  EXPECT_EQ(run.glyphs[1].origin, (gui::Point{left + 8, -7}));
  EXPECT_EQ(run.glyphs[2].origin, (gui::Point{left, -23}));
  EXPECT_EQ(run.glyphs[3].origin, (gui::Point{left + 6, -23}));  // kerned
}

TEST(TextEditDrawing, NothingIsClipped) {
  // Fourteen digits, two breaks and a "1" give three lines with an empty middle one, and 15
  // glyphs, since breaks draw nothing.
  TextEdit edit = edit_of(digits(14) + "\n\n1", at(0));
  gui::DrawList list;
  gui::draw_text_edit(edit, frame, 0, gui::black, false, list);
  const gui::GlyphRun& run = run_of(list);
  ASSERT_EQ(run.glyphs.size(), 15u);
  // The 14th glyph starts at 104 and so ends at 112, past the 111 px area, but it is still drawn.
  EXPECT_DOUBLE_EQ(run.glyphs[13].origin.x, start_area.left() + 104);  // reaches past 111
  // The third baseline is two line steps of 16 below the first, at −7.
  EXPECT_DOUBLE_EQ(run.glyphs[14].origin.y, -7 - 32);                  // third line
}

TEST(TextEditDrawing, CursorWithTheKeyboard) {
  TextEdit edit = edit_of("ab\ncd", gui::single_cursor({1, 1}));
  gui::DrawList list;
  // With the keyboard on, the cursor is added after the glyph run.
  gui::draw_text_edit(edit, frame, 0, gui::black, true, list);
  ASSERT_EQ(list.primitives.size(), 2u);
  const auto& cursor = std::get<gui::LineSegment>(list.primitives[1]);
  const double x = start_area.left() + 8;
  EXPECT_EQ(cursor.from, (gui::Point{x, -23}));
  EXPECT_EQ(cursor.to, (gui::Point{x, -8}));
  EXPECT_EQ(cursor.color, gui::black);
}

TEST(TextEditDrawing, SelectionOverTheTextOnEachLine) {
  // The anchor is {1,1} and the moving end is {0,1}. The cursor is drawn at the moving end, and
  // one shade rectangle is added per line after the cursor.
  TextEdit edit = edit_of("abc\nde", gui::selection_cursor({1, 1}, {0, 1}));
  gui::DrawList list;
  gui::draw_text_edit(edit, frame, 0, gui::black, true, list);
  ASSERT_EQ(list.primitives.size(), 4u);
  const double left = start_area.left();
  const auto& cursor = std::get<gui::LineSegment>(list.primitives[1]);
  EXPECT_DOUBLE_EQ(cursor.from.x, left + 8);  // at the moving position
  const gui::Color shade{0.2f, 0.2f, 0.2f, 0.25f};
  const auto& first = std::get<gui::FilledRect>(list.primitives[2]);
  EXPECT_EQ(first.rect, (gui::Rect{left + 16, 0.5, 16, 15}));
  EXPECT_EQ(first.color, shade);
  const auto& second = std::get<gui::FilledRect>(list.primitives[3]);
  EXPECT_EQ(second.rect, (gui::Rect{left + 4, -15.5, 8, 15}));

  // An empty selection shades nothing; without the keyboard neither cursor nor selection.
  edit.cursor = gui::selection_cursor({0, 2}, {0, 2});
  list.primitives.clear();
  gui::draw_text_edit(edit, frame, 0, gui::black, true, list);
  // Only the glyph run and the cursor remain, since the selection here is empty.
  EXPECT_EQ(list.primitives.size(), 2u);
  edit.cursor = gui::selection_cursor({0, 0}, {1, 2});
  list.primitives.clear();
  gui::draw_text_edit(edit, frame, 0, gui::black, false, list);
  // Without the keyboard, a full selection still leaves only the glyph run.
  EXPECT_EQ(list.primitives.size(), 1u);
}

TEST(TextEditDrawing, EmptyTextDrawsOnlyTheCursor) {
  TextEdit edit = edit_of("", at(0));
  gui::DrawList list;
  gui::draw_text_edit(edit, frame, 0, gui::black, true, list);
  // Empty text adds no glyph run at all, so the cursor is the first and only primitive.
  ASSERT_EQ(list.primitives.size(), 1u);
  const auto& cursor = std::get<gui::LineSegment>(list.primitives[0]);
  EXPECT_EQ(cursor.from, (gui::Point{start_area.left(), -7}));
  EXPECT_EQ(cursor.to, (gui::Point{start_area.left(), 8}));
}

}  // namespace
