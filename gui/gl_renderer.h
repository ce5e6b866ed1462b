#pragma once
// Draws a DrawList with OpenGL: one shader program, one glyph texture whose size is the
// window's client size when the renderer is made and stays so.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "gui/draw_list.h"
#include "gui/font.h"

namespace gl {
struct Functions;  // gl/functions.h
}

namespace gui {

// The textures of the images a frame may show, by image id: texture names of the renderer's
// context. No primitive of a DrawList is an image, so no image is drawn; the calculator's
// map stays empty.
using ImageId = std::uint32_t;
using ImageMap = std::map<ImageId, std::uint32_t>;

struct GlRendererState;

class GlRenderer {
 public:
  // Builds the program in GLSL 1.20, else 1.40, else ES 3.00, and the glyph texture of
  // width x height pixels (the window's client size) in the context current on this thread,
  // whose entry points `gl` are. The context and `gl` must outlive the renderer.
  static std::variant<GlRenderer, std::string> create(const gl::Functions& gl, std::uint32_t width,
                                                      std::uint32_t height);

  GlRenderer(GlRenderer&&) noexcept;
  GlRenderer& operator=(GlRenderer&&) noexcept;
  ~GlRenderer();

  // Takes this frame: its vertices, and the glyphs rasterised and placed in the texture.
  // Call before the frame is begun. The list's size is the frame's size in pixels; GUI
  // coordinates have their origin at its centre, y up. Glyph runs naming no font of
  // `fonts` are left out. When a frame's glyphs do not all fit in the texture, it is drawn
  // in batches, the texture refilled between them.
  void fill(const DrawList& list, const FontMap& fonts, const ImageMap& images);

  // Draws the frame taken by the last fill, back to front, alpha blended. The error, if the
  // frame could not be drawn.
  std::optional<std::string> draw(const ImageMap& images);

  std::string_view shading_language() const;  // "1.20", "1.40" or "ES 3.00"
  int glyph_texture_width() const;
  int glyph_texture_height() const;
  std::size_t batches_of_last_frame() const;  // 1 unless the glyphs overflowed the texture

 private:
  explicit GlRenderer(std::unique_ptr<GlRendererState> state);
  std::unique_ptr<GlRendererState> state_;
};

}  // namespace gui
