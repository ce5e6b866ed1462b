#pragma once
// The drawing primitives of one frame. Coordinates are GUI coordinates: origin at the
// window's centre, x to the right, y upward, in (fractional) client pixels.
#include <variant>
#include <vector>

#include "gui/font.h"

namespace gui {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color rgb(float r, float g, float b) {
  return {r, g, b, 1};
}

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Centre and size.
struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  double left() const { return x - w / 2; }
  double right() const { return x + w / 2; }
  double bottom() const { return y - h / 2; }
  double top() const { return y + h / 2; }
  bool contains(Point p) const {
    return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct FilledRect {
  Rect rect;
  Color color;
  friend bool operator==(const FilledRect&, const FilledRect&) = default;
};

struct PlacedGlyph {
  GlyphId glyph = 0;
  Point origin;  // pen origin on the baseline
  friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

struct GlyphRun {
  FontId font = 0;
  double scale = 0;  // pixels per font unit
  Color color;
  std::vector<PlacedGlyph> glyphs;
  friend bool operator==(const GlyphRun&, const GlyphRun&) = default;
};

struct LineSegment {
  Point from;
  Point to;
  double thickness = 1;
  Color color;
  friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

using Primitive = std::variant<FilledRect, GlyphRun, LineSegment>;

struct DrawList {
  double width = 0;  // the GUI's size when the list was made
  double height = 0;
  std::vector<Primitive> primitives;  // back to front
};

}  // namespace gui
