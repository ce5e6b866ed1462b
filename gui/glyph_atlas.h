#pragma once
// The glyph texture's use in one frame, worked out without OpenGL. Each glyph's bitmap is cut
// to what the frame shows, in pieces no larger than the texture, and the pieces are placed on
// shelves: rows filled left to right, top to bottom. When the texture has no room left, the
// frame's vertices so far make one batch, drawn before the texture is filled anew for the
// next; a frame whose glyphs all fit is one batch.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "gui/font.h"

namespace gui {

// A rectangle of a glyph's bitmap and where it sits in the texture.
struct AtlasPiece {
  const GlyphBitmap* bitmap = nullptr;
  int source_x = 0;  // in the bitmap
  int source_y = 0;
  int width = 0;
  int height = 0;
  int slot_x = 0;  // in the texture
  int slot_y = 0;
};

// Vertices drawn with one filling of the texture.
struct AtlasBatch {
  std::size_t first_vertex = 0;
  std::size_t vertex_count = 0;
  std::vector<AtlasPiece> pieces;
  int used_height = 0;  // the texture rows its pieces reach, from the top
};

// Rows of pieces, left to right, top to bottom.
struct Shelves {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  int shelf_height = 0;

  // The slot of a piece of w x h, or none when it does not fit any more.
  std::optional<std::pair<int, int>> place(int w, int h);
};

// One frame's batches, as its vertices and pieces come.
struct GlyphAtlas {
  int texture_width = 1;
  int texture_height = 1;
  std::vector<AtlasBatch> batches;  // the ended ones, in drawing order
  AtlasBatch current;
  Shelves shelves;
};

// An empty frame for a texture of this size (at least 1 x 1).
GlyphAtlas start_atlas(int texture_width, int texture_height);

// Places a piece of `bitmap` (at most the texture's size). When the texture is full, the
// current batch ends with the frame's first `vertex_count` vertices and the piece goes
// into the emptied texture of the next. The piece as placed.
const AtlasPiece& place_piece(GlyphAtlas& atlas, const GlyphBitmap& bitmap, int source_x,
                              int source_y, int width, int height, std::size_t vertex_count);

// Ends the current batch with the frame's first `vertex_count` vertices; the next begins
// with an empty texture.
void end_batch(GlyphAtlas& atlas, std::size_t vertex_count);

// The frame's end: the current batch, when it has vertices of its own, ends there.
void finish_frame(GlyphAtlas& atlas, std::size_t vertex_count);

// A piece of a glyph as the frame shows it: its top-left pixel in the frame, its size.
struct FramePiece {
  long long x = 0;
  long long y = 0;
  int width = 0;
  int height = 0;
};

// The part of a bitmap of bitmap_width x bitmap_height, top-left pixel at (left, top), that a
// frame of visible_right x visible_bottom pixels shows, in pieces of at most the texture's
// size: row by row, left to right. None when it lies outside the frame.
std::vector<FramePiece> visible_pieces(long long left, long long top, int bitmap_width,
                                       int bitmap_height, long long visible_right,
                                       long long visible_bottom, int texture_width,
                                       int texture_height);

}  // namespace gui
