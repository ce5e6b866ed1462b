// Text measuring: the ink-box width rule, kerning, the glyph run, and fonts that cannot lay
// text out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gui/gui.h"
#include "tests/gui/gui_test_panel.h"

namespace {

struct WidthCase {
  const char* text;
  double width;
};

TEST(GuiText, LineWidthFollowsInkAndAdvances) {
  gui::Ui ui = gui::make_ui(340, 100);
  gui::font_map(ui).insert(test_support::fake_font());
  ASSERT_EQ(gui::scale_for(ui.fonts.fonts[0], 20), 1.0);
  const WidthCase cases[] = {
      {"", 0},     {"A", 7},  // ink right edge, not the advance
      {"AV", 13},             // V kerned 2 closer: pen 6, ink to 13
      {"VA", 15},             // no kerning this way round
      {"W", 8},               // ink to 7.5, taken outwards to whole pixels
      {"WA", 15},             // the last inked glyph sets the width
      {"A ", 15},             // a trailing space adds its advance
      {" A", 15},             // a leading one moves the pen
      {"A A", 23}, {"  ", 16}, {"Quorvel Calculuator", 151},
  };
  for (const WidthCase& c : cases) {
    EXPECT_EQ(gui::lay_out_line(ui, c.text, 20).line.width, c.width) << '"' << c.text << '"';
  }
  // At another size the ink edge is rounded up after scaling: "W" at 15 reaches 5.625.
  EXPECT_EQ(gui::lay_out_line(ui, "W", 15).line.width, 6);
}

TEST(GuiText, GlyphRunPlacesEachCharacterAtItsPen) {
  gui_test::Panel panel;
  panel.result = "AVé";  // one glyph per character, kerning between A and V
  panel.pass();
  const gui::WidgetRecord& result = panel.widget(panel.ids.result_line);
  EXPECT_EQ(result.rect.w, 6 + 8 + 7);
  EXPECT_EQ(result.rect.h, 20);
  ASSERT_EQ(result.primitives.size(), 1u);
  const auto& run = std::get<gui::GlyphRun>(result.primitives[0]);
  ASSERT_EQ(run.glyphs.size(), 3u);
  EXPECT_EQ(run.glyphs[2].glyph, gui::GlyphId{U'é'});
  double left = result.rect.left();
  EXPECT_EQ(run.glyphs[0].origin, (gui::Point{left, result.rect.bottom()}));
  EXPECT_EQ(run.glyphs[1].origin, (gui::Point{left + 6, result.rect.bottom()}));
  EXPECT_EQ(run.glyphs[2].origin, (gui::Point{left + 14, result.rect.bottom()}));
}

TEST(GuiText, InvalidUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(gui::decode_utf8("a\xC3\xA9z"), U"a\u00E9z");
  EXPECT_EQ(gui::decode_utf8("\xF0\x9F\x98\x80"), U"\U0001F600");
  EXPECT_EQ(gui::decode_utf8("\xC3"), U"\uFFFD");                      // cut short
  EXPECT_EQ(gui::decode_utf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong
  EXPECT_EQ(gui::decode_utf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
  EXPECT_EQ(gui::decode_utf8("\xFFx"), U"\uFFFDx");
}

gui::Font broken(int which) {
  gui::Font font = test_support::fake_font();
  double nan = std::numeric_limits<double>::quiet_NaN();
  switch (which) {
    case 0:
      font.descent = font.ascent;
      break;  // no height: infinite scale
    case 1:
      font.ascent = nan;
      break;
    case 2:
      font.glyph_for = nullptr;
      break;
    case 3:
      font.advance = nullptr;
      font.kerning = nullptr;
      font.ink_box = nullptr;
      break;
    case 4:
      font.advance = [nan](gui::GlyphId) { return nan; };
      break;
    case 5:
      font.ink_box = [nan](gui::GlyphId) { return gui::InkBox{0, 0, nan, 1}; };
      break;
    default:
      font.kerning = [](gui::GlyphId, gui::GlyphId) { return 1e308; };
      break;
  }
  return font;
}

TEST(GuiText, BrokenOrMissingFontsLayOutWithoutNaN) {
  for (int which = -1; which <= 6; ++which) {
    SCOPED_TRACE(which);
    gui_test::Panel panel(340, 100, /*with_font=*/false);
    if (which >= 0) gui::font_map(panel.ui).insert(broken(which));
    panel.result = "AVA V";
    gui_test::PassOutcome out = panel.pass();
    ASSERT_TRUE(out.frame);
    for (const gui::WidgetRecord& w : panel.ui.widgets) {
      EXPECT_TRUE(std::isfinite(w.rect.x) && std::isfinite(w.rect.w)) << w.id;
    }
    for (const gui::Primitive& p : out.frame->primitives) {
      if (const auto* run = std::get_if<gui::GlyphRun>(&p)) {
        EXPECT_TRUE(std::isfinite(run->scale));
        for (const gui::PlacedGlyph& g : run->glyphs) EXPECT_TRUE(std::isfinite(g.origin.x));
      }
    }
  }
}

TEST(GuiText, TextNamesItsOwnFontOrTheThemes) {
  gui::Ui ui = gui::make_ui(100, 100);
  gui::Font wide = test_support::fake_font();
  wide.advance = [](gui::GlyphId) { return 20.0; };
  gui::font_map(ui).insert(test_support::fake_font());
  gui::FontId wide_id = gui::font_map(ui).insert(wide);
  EXPECT_EQ(gui::lay_out_line(ui, "AA", 20).line.width, 15);
  EXPECT_EQ(gui::lay_out_line(ui, "AA", 20, wide_id).line.width, 27);
  ui.theme.font = wide_id;
  EXPECT_EQ(gui::lay_out_line(ui, "AA", 20).line.width, 27);
  EXPECT_EQ(gui::lay_out_line(ui, "AA", 20, gui::FontId{7}).line.width, 0);  // no such font
}

}  // namespace
