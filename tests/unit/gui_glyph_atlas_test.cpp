// The glyph texture's packing: shelves, the batches of a frame whose glyphs overflow the
// texture, and the pieces a glyph is cut into, never larger than the texture.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gui/glyph_atlas.h"

namespace {

using gui::AtlasBatch;
using gui::AtlasPiece;
using gui::FramePiece;

const gui::GlyphBitmap bitmap{0, 0, 400, 400, {}};

// Adds each piece w x h with one quad (6 vertices) after it, as the renderer does.
gui::GlyphAtlas packed(int texture_width, int texture_height,
                       const std::vector<std::pair<int, int>>& sizes, std::size_t solid_first = 0) {
  gui::GlyphAtlas atlas = gui::start_atlas(texture_width, texture_height);
  std::size_t vertices = solid_first;
  for (const auto& [w, h] : sizes) {
    gui::place_piece(atlas, bitmap, 0, 0, w, h, vertices);
    vertices += 6;
  }
  gui::finish_frame(atlas, vertices);
  return atlas;
}

std::vector<std::pair<int, int>> slots(const AtlasBatch& batch) {
  std::vector<std::pair<int, int>> out;
  for (const AtlasPiece& piece : batch.pieces) out.emplace_back(piece.slot_x, piece.slot_y);
  return out;
}

TEST(GlyphAtlas, PiecesFillShelvesLeftToRightThenTopToBottom) {
  // 10 x 10: 4 + 4 fit a shelf of height 5, then a new shelf starts below the tallest.
  const gui::GlyphAtlas atlas = packed(10, 10, {{4, 3}, {4, 5}, {4, 2}, {2, 2}, {10, 3}});
  ASSERT_EQ(atlas.batches.size(), 1u);
  EXPECT_EQ(slots(atlas.batches[0]),
            (std::vector<std::pair<int, int>>{{0, 0}, {4, 0}, {0, 5}, {4, 5}, {0, 7}}));
  EXPECT_EQ(atlas.batches[0].used_height, 10);
  EXPECT_EQ(atlas.batches[0].first_vertex, 0u);
  EXPECT_EQ(atlas.batches[0].vertex_count, 30u);
}

TEST(GlyphAtlas, FrameWhoseGlyphsOverflowTheTextureIsSplitIntoBatches) {
  // Three 6 x 6 pieces in a 10 x 10 texture: one each, every batch starting with an empty
  // texture. The solid quads before the first glyph belong to the first batch.
  const gui::GlyphAtlas atlas = packed(10, 10, {{6, 6}, {6, 6}, {6, 6}}, 12);
  ASSERT_EQ(atlas.batches.size(), 3u);
  std::size_t next = 0;
  for (const AtlasBatch& batch : atlas.batches) {
    EXPECT_EQ(batch.first_vertex, next);
    ASSERT_EQ(batch.pieces.size(), 1u);
    EXPECT_EQ(slots(batch), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(batch.used_height, 6);
    next = batch.first_vertex + batch.vertex_count;
  }
  EXPECT_EQ(atlas.batches[0].vertex_count, 18u);
  EXPECT_EQ(next, 12u + 18u);
}

TEST(GlyphAtlas, FrameOfSolidQuadsAloneIsOneBatchAndAnEmptyFrameNone) {
  gui::GlyphAtlas solid = gui::start_atlas(10, 10);
  gui::finish_frame(solid, 12);
  ASSERT_EQ(solid.batches.size(), 1u);
  EXPECT_TRUE(solid.batches[0].pieces.empty());
  EXPECT_EQ(solid.batches[0].vertex_count, 12u);
  gui::GlyphAtlas empty = gui::start_atlas(10, 10);
  gui::finish_frame(empty, 0);
  EXPECT_TRUE(empty.batches.empty());
}

TEST(GlyphAtlas, PiecesOfABatchLieInTheTextureAndNeverOverlap) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> side(1, 40);
  std::vector<std::pair<int, int>> sizes;
  for (int i = 0; i < 500; ++i) sizes.emplace_back(side(random), side(random));
  const gui::GlyphAtlas atlas = packed(64, 48, sizes);
  EXPECT_GT(atlas.batches.size(), 3u);
  std::size_t pieces = 0;
  for (const AtlasBatch& batch : atlas.batches) {
    int lowest = 0;
    for (std::size_t i = 0; i < batch.pieces.size(); ++i) {
      const AtlasPiece& a = batch.pieces[i];
      EXPECT_GE(a.slot_x, 0);
      EXPECT_GE(a.slot_y, 0);
      EXPECT_LE(a.slot_x + a.width, 64);
      EXPECT_LE(a.slot_y + a.height, 48);
      lowest = std::max(lowest, a.slot_y + a.height);
      for (std::size_t k = 0; k < i; ++k) {
        const AtlasPiece& b = batch.pieces[k];
        const bool apart = a.slot_x + a.width <= b.slot_x || b.slot_x + b.width <= a.slot_x ||
                           a.slot_y + a.height <= b.slot_y || b.slot_y + b.height <= a.slot_y;
        EXPECT_TRUE(apart) << "pieces " << k << " and " << i;
      }
    }
    EXPECT_EQ(batch.used_height, lowest);
    pieces += batch.pieces.size();
  }
  EXPECT_EQ(pieces, sizes.size());
}

TEST(GlyphAtlas, GlyphIsCutToTheFrameInPiecesNoLargerThanTheTexture) {
  struct Case {
    const char* name;
    long long left, top;
    int width, height;
    std::vector<FramePiece> pieces;
  };
  // A frame of 800 x 400 and a texture of 340 x 100.
  const Case cases[] = {
      {"inside", 10, 20, 30, 40, {{10, 20, 30, 40}}},
      {"cut at the top left", -5, -10, 30, 40, {{0, 0, 25, 30}}},
      {"cut at the bottom right", 790, 390, 30, 40, {{790, 390, 10, 10}}},
      {"wider than the texture",
       0,
       0,
       700,
       50,
       {{0, 0, 340, 50}, {340, 0, 340, 50}, {680, 0, 20, 50}}},
      {"larger than the texture both ways",
       20,
       150,
       400,
       220,
       {{20, 150, 340, 100},
        {360, 150, 60, 100},
        {20, 250, 340, 100},
        {360, 250, 60, 100},
        {20, 350, 340, 20},
        {360, 350, 60, 20}}},
      {"left of the frame", -40, 10, 30, 30, {}},
      {"below the frame", 10, 400, 30, 30, {}},
  };
  for (const Case& c : cases) {
    const std::vector<FramePiece> pieces =
        gui::visible_pieces(c.left, c.top, c.width, c.height, 800, 400, 340, 100);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].x, c.pieces[i].x) << c.name << " " << i;
      EXPECT_EQ(pieces[i].y, c.pieces[i].y) << c.name << " " << i;
      EXPECT_EQ(pieces[i].width, c.pieces[i].width) << c.name << " " << i;
      EXPECT_EQ(pieces[i].height, c.pieces[i].height) << c.name << " " << i;
    }
  }
}

TEST(GlyphAtlas, PieceLargerThanWhatIsLeftGoesIntoTheNextBatchWhole) {
  // A whole-texture piece after a small one: the small one's batch ends, the big one fills
  // the next texture from its corner.
  const gui::GlyphAtlas atlas = packed(340, 100, {{5, 5}, {340, 100}, {5, 5}});
  ASSERT_EQ(atlas.batches.size(), 3u);
  EXPECT_EQ(slots(atlas.batches[1]), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(atlas.batches[1].used_height, 100);
  EXPECT_EQ(atlas.batches[2].pieces.size(), 1u);
}

}  // namespace
