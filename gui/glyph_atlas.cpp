/*
 * Works out, without OpenGL, where each glyph piece goes in the texture during one frame.
 * place_piece asks the shelves for a slot; when none is left, end_batch closes the current batch
 * at the given vertex count and resets the shelves, so the next batch starts with an empty
 * texture. finish_frame closes the last batch. visible_pieces clips a bitmap to the frame and cuts
 * it into texture-sized pieces.
 */
#include "gui/glyph_atlas.h"

#include <algorithm>

namespace gui {

// A piece wider than what is left of the row starts a new shelf, below the tallest piece of the
// current one. For example, with width 100, x 90 and w 20, y grows by shelf_height and x becomes
// 0.
std::optional<std::pair<int, int>> Shelves::place(int w, int h) {
  if (x + w > width) {
    y += shelf_height;
    x = 0;
    shelf_height = 0;
  }
  if (w > width || y + h > height) return std::nullopt;
  const std::pair<int, int> slot{x, y};
  x += w;
  shelf_height = std::max(shelf_height, h);
  return slot;
}

GlyphAtlas start_atlas(int texture_width, int texture_height) {
  GlyphAtlas atlas;
  atlas.texture_width = texture_width;
  atlas.texture_height = texture_height;
  atlas.shelves = Shelves{texture_width, texture_height};
  return atlas;
}

void end_batch(GlyphAtlas& atlas, std::size_t vertex_count) {
  // vertex_count counts from the frame's start, so the batch's own count is the difference from
  // its first_vertex.
  atlas.current.vertex_count = vertex_count - atlas.current.first_vertex;
  atlas.batches.push_back(std::move(atlas.current));
  atlas.current = AtlasBatch{};
  atlas.current.first_vertex = vertex_count;
  atlas.shelves = Shelves{atlas.texture_width, atlas.texture_height};
}

const AtlasPiece& place_piece(GlyphAtlas& atlas, const GlyphBitmap& bitmap, int source_x,
                              int source_y, int width, int height, std::size_t vertex_count) {
  std::optional<std::pair<int, int>> slot = atlas.shelves.place(width, height);
  if (!slot) {
    end_batch(atlas, vertex_count);  // the texture is full: draw what we have, then refill it
    // After end_batch the shelves are empty, so a piece no larger than the texture gets the slot
    // (0, 0).
    slot = atlas.shelves.place(width, height);
  }
  AtlasBatch& batch = atlas.current;
  batch.pieces.push_back(
      AtlasPiece{&bitmap, source_x, source_y, width, height, slot->first, slot->second});
  batch.used_height = std::max(batch.used_height, slot->second + height);
  return batch.pieces.back();
}

void finish_frame(GlyphAtlas& atlas, std::size_t vertex_count) {
  // A batch just begun at vertex_count has no vertices of its own and is not kept, so no empty
  // batch is added.
  if (vertex_count > atlas.current.first_vertex) end_batch(atlas, vertex_count);
}

std::vector<FramePiece> visible_pieces(long long left, long long top, int bitmap_width,
                                       int bitmap_height, long long visible_right,
                                       long long visible_bottom, int texture_width,
                                       int texture_height) {
  std::vector<FramePiece> pieces;
  // Clipped to [0, visible_right) x [0, visible_bottom); when x1 <= x0 or y1 <= y0 the loops never
  // run. Example: left -10, width 300, visible_right 250, texture_width 128 give pieces at x 0 and
  // 128, of widths 128 and 122.
  const long long x0 = std::max(left, 0LL);
  const long long y0 = std::max(top, 0LL);
  const long long x1 = std::min(left + bitmap_width, visible_right);
  const long long y1 = std::min(top + bitmap_height, visible_bottom);
  for (long long y = y0; y < y1; y += texture_height) {
    for (long long x = x0; x < x1; x += texture_width) {
      const int w = static_cast<int>(std::min<long long>(texture_width, x1 - x));
      const int h = static_cast<int>(std::min<long long>(texture_height, y1 - y));
      pieces.push_back(FramePiece{x, y, w, h});
    }
  }
  return pieces;
}

}  // namespace gui
