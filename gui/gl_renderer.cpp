/*
 * Renders a DrawList with OpenGL. create builds one shader program from the first GLSL version
 * that compiles, plus a vertex buffer and one coverage texture no larger than the window. fill
 * turns each primitive into triangles in list order, rasterising glyphs once per pen position
 * within a pixel, and splits the frame into atlas batches whose glyphs each fit the texture. draw
 * then uploads each batch's glyphs just before drawing its vertex range. Calls must go create,
 * then fill, then draw; draw reports any error fill stored.
 */
#include "gui/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "gl/context.h"
#include "gl/functions.h"
#include "gui/glyph_atlas.h"

namespace gui {
namespace {

// Window pixels map to clip space; u, v address the glyph texture, and `textured` picks
// glyph coverage (1) or plain colour (0), so one program draws everything.
struct Vertex {
  // Clip-space position, already converted from window pixels by FrameBuilder.
  float x, y;
  // Texel coordinates in 0..1 of the glyph texture; textured is 1 for glyph quads and 0 for solid
  // ones.
  float u, v, textured;
  // Straight (not premultiplied) colour.
  float r, g, b, a;
};

// A glyph rasterised for one pen position within a pixel: the same key, the same bitmap.
struct GlyphKey {
  // Keys order lexicographically through the defaulted <=>, so they work as std::map keys; scale
  // and offsets compare exactly, so any different value rasterises anew.
  FontId font = 0;
  GlyphId glyph = 0;
  double scale = 0;
  // The pen's fraction within its pixel, in [0, 1): pen.x 100.25 gives 0.25.
  double offset_x = 0;
  double offset_y = 0;
  auto operator<=>(const GlyphKey&) const = default;
};

// GLSL 1.20 has attribute and varying; 1.40 and ES 3.00 share in and out and differ only
// in the lines before the body.
constexpr const char* attribute_vertex = R"(attribute vec2 position;
attribute vec3 texture_position;
attribute vec4 color;
varying vec3 v_texture;
varying vec4 v_color;
void main() {
  v_texture = texture_position;
  v_color = color;
  gl_Position = vec4(position, 0.0, 1.0);
}
)";
// mix gives 1 when z is 0 and the sampled coverage when z is 1. A luminance texture samples as (L,
// L, L, 1), so .r reads coverage under either texture format.
constexpr const char* varying_fragment = R"(uniform sampler2D glyphs;
varying vec3 v_texture;
varying vec4 v_color;
void main() {
  float coverage = mix(1.0, texture2D(glyphs, v_texture.xy).r, v_texture.z);
  gl_FragColor = vec4(v_color.rgb, v_color.a * coverage);
}
)";
constexpr const char* in_out_vertex = R"(in vec2 position;
in vec3 texture_position;
in vec4 color;
out vec3 v_texture;
out vec4 v_color;
void main() {
  v_texture = texture_position;
  v_color = color;
  gl_Position = vec4(position, 0.0, 1.0);
}
)";
constexpr const char* in_out_fragment = R"(uniform sampler2D glyphs;
in vec3 v_texture;
in vec4 v_color;
out vec4 frag_color;
void main() {
  float coverage = mix(1.0, texture(glyphs, v_texture.xy).r, v_texture.z);
  frag_color = vec4(v_color.rgb, v_color.a * coverage);
}
)";

// A shader's text is its version lines, then its body.
struct ShaderSource {
  std::string_view name;
  const char* version;
  const char* vertex;
  const char* fragment;
};

// Tried in this order; the first that compiles and links is kept. ES needs a default float
// precision, hence its extra line.
constexpr ShaderSource shader_sources[] = {
    {"1.20", "#version 120\n", attribute_vertex, varying_fragment},
    {"1.40", "#version 140\n", in_out_vertex, in_out_fragment},
    {"ES 3.00", "#version 300 es\nprecision highp float;\n", in_out_vertex, in_out_fragment},
};

// Bound before linking in build_program and used by vertex_attrib_pointer in draw; the two must
// agree.
constexpr GLuint position_attribute = 0;
constexpr GLuint texture_attribute = 1;
constexpr GLuint color_attribute = 2;

// An error code as four or more hex digits: 1281 gives "0x0501". 16 bytes hold any 32-bit value.
std::string gl_error_text(GLenum error) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(error));
  return text;
}

// Clears errors left pending, so the next get_error reports only what follows. Bounded at 16 so a
// context that keeps reporting errors cannot loop forever.
void drain_errors(const gl::Functions& gl) {
  for (int i = 0; i < 16 && gl.get_error() != GL_NO_ERROR; ++i) {
  }
}

bool finite(double v) {
  return std::isfinite(v);
}

}  // namespace

// Owned by GlRenderer through a pointer, so the renderer can move without moving GL handles. gl is
// borrowed, and the destructor uses it.
struct GlRendererState {
  const gl::Functions* gl = nullptr;
  std::string_view language;
  GLuint program = 0;
  GLuint vertex_array = 0;
  GLuint vertex_buffer = 0;
  GLuint texture = 0;
  // GL_RED or GL_LUMINANCE, chosen in create; also the upload format.
  GLenum texture_format = GL_RED;
  // Always at least 1 after create.
  int texture_width = 1;
  int texture_height = 1;
  // Grows but never shrinks. Bytes outside a batch's pieces keep an earlier batch's glyphs, which
  // is harmless since each quad samples only its own slot.
  std::vector<std::uint8_t> staging;  // the rows of the texture that batches have used

  // The frame of the last fill.
  std::vector<Vertex> vertices;
  std::vector<AtlasBatch> batches;
  // Fill uploads batch 0. After draw the last batch is resident, so drawing the same frame again
  // re-uploads batch 0.
  std::optional<std::size_t> resident_batch;  // the batch whose glyphs the texture holds
  std::optional<std::string> fill_error;
  // Elements of a std::map keep their addresses across inserts and node moves, so bitmaps
  // referenced during fill stay readable in draw until the next fill.
  std::map<GlyphKey, GlyphBitmap> bitmaps;           // this frame's
  // Whatever the new frame does not take from here is dropped at the end of fill, so a glyph
  // unused for one frame is rasterised again later.
  std::map<GlyphKey, GlyphBitmap> previous_bitmaps;  // the frame before, for reuse

  GlRendererState() = default;
  GlRendererState(const GlRendererState&) = delete;
  GlRendererState& operator=(const GlRendererState&) = delete;
  // Skips everything if create failed before setting gl; otherwise each object create made is
  // released, including on create's error returns.
  ~GlRendererState() {
    if (gl == nullptr) return;
    if (texture != 0) gl->delete_textures(1, &texture);
    if (vertex_buffer != 0) gl->delete_buffers(1, &vertex_buffer);
    if (vertex_array != 0) gl->delete_vertex_arrays(1, &vertex_array);
    if (program != 0) gl->delete_program(program);
  }
};

namespace {

// The compile or link log, or nothing on success.
std::optional<std::string> build_program(const gl::Functions& gl, const ShaderSource& source,
                                         GLuint& program_out) {
  // The shader handle is written out even on failure, so the caller deletes it either way.
  const auto compile = [&](GLenum kind, const char* body,
                           GLuint& shader) -> std::optional<std::string> {
    shader = gl.create_shader(kind);
    if (shader == 0) return std::string("glCreateShader failed");
    // Two strings, version lines then body; a null length array means both are nul-terminated.
    const char* const text[] = {source.version, body};
    gl.shader_source(shader, 2, text, nullptr);
    gl.compile_shader(shader);
    GLint ok = GL_FALSE;
    gl.get_shaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return std::nullopt;
    // The log is cut to 1023 characters.
    char log[1024] = {};
    gl.get_shader_info_log(shader, sizeof log, nullptr, log);
    return std::string(log);
  };
  GLuint vertex = 0;
  GLuint fragment = 0;
  // Each step runs only if every earlier one succeeded; the first error is the one returned.
  std::optional<std::string> error = compile(GL_VERTEX_SHADER, source.vertex, vertex);
  if (!error) error = compile(GL_FRAGMENT_SHADER, source.fragment, fragment);
  GLuint program = 0;
  if (!error) {
    program = gl.create_program();
    if (program == 0) error = "glCreateProgram failed";
  }
  if (!error) {
    gl.attach_shader(program, vertex);
    gl.attach_shader(program, fragment);
    // Bound before linking, because locations take effect only at link.
    gl.bind_attrib_location(program, position_attribute, "position");
    gl.bind_attrib_location(program, texture_attribute, "texture_position");
    gl.bind_attrib_location(program, color_attribute, "color");
    gl.link_program(program);
    GLint ok = GL_FALSE;
    gl.get_programiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      char log[1024] = {};
      gl.get_program_info_log(program, sizeof log, nullptr, log);
      error = std::string(log);
    }
  }
  // A linked program keeps what it needs of its shaders.
  if (vertex != 0) gl.delete_shader(vertex);
  if (fragment != 0) gl.delete_shader(fragment);
  // A failed build deletes its program and leaves program_out untouched.
  if (error) {
    if (program != 0) gl.delete_program(program);
    return error;
  }
  program_out = program;
  return std::nullopt;
}

// Copies each piece's rows from its bitmap, starting at source_x and source_y, to its slot in
// staging. It then uploads only the top used_height rows at full texture width: 800 wide and 20
// used rows send 16,000 bytes.
void upload_batch(GlRendererState& state, std::size_t index) {
  const gl::Functions& gl = *state.gl;
  const AtlasBatch& batch = state.batches[index];
  const auto texture_width = static_cast<std::size_t>(state.texture_width);
  const std::size_t used = texture_width * static_cast<std::size_t>(batch.used_height);
  if (state.staging.size() < used) state.staging.resize(used);
  for (const AtlasPiece& piece : batch.pieces) {
    const auto bitmap_width = static_cast<std::size_t>(piece.bitmap->width);
    for (int row = 0; row < piece.height; ++row) {
      std::memcpy(
          &state.staging[static_cast<std::size_t>(piece.slot_y + row) * texture_width +
                         static_cast<std::size_t>(piece.slot_x)],
          &piece.bitmap->coverage[static_cast<std::size_t>(piece.source_y + row) * bitmap_width +
                                  static_cast<std::size_t>(piece.source_x)],
          static_cast<std::size_t>(piece.width));
    }
  }
  gl.active_texture(GL_TEXTURE0);
  gl.bind_texture(GL_TEXTURE_2D, state.texture);
  // Rows are exactly texture_width bytes, and an odd width such as 801 is no multiple of 4, so
  // unpacking must not assume padded rows.
  gl.pixel_storei(GL_UNPACK_ALIGNMENT, 1);
  if (batch.used_height > 0) {
    gl.tex_sub_image_2d(GL_TEXTURE_2D, 0, 0, 0, state.texture_width, batch.used_height,
                        state.texture_format, GL_UNSIGNED_BYTE, state.staging.data());
  }
  // Lets draw skip re-uploading the batch fill already sent.
  state.resident_batch = index;
}

// Looks in this frame's bitmaps, then moves a node from the previous frame's, and only then
// rasterises. The same glyph at the same pixel fraction twice in a frame is drawn once.
const GlyphBitmap& bitmap_for(GlRendererState& state, const GlyphKey& key, const Font& font) {
  if (auto found = state.bitmaps.find(key); found != state.bitmaps.end()) return found->second;
  if (auto node = state.previous_bitmaps.extract(key)) {
    return state.bitmaps.insert(std::move(node)).position->second;
  }
  return state.bitmaps
      .emplace(key, font.rasterise(key.glyph, key.scale, key.offset_x, key.offset_y))
      .first->second;
}

// Builds one frame's vertices and batches.
struct FrameBuilder {
  GlRendererState& state;
  double width;  // the frame in pixels
  double height;
  GlyphAtlas atlas;

  FrameBuilder(GlRendererState& s, double w, double h)
      : state(s), width(w), height(h), atlas(start_atlas(s.texture_width, s.texture_height)) {}

  // Window pixels to clip space, y flipped: with width 800, x 200 gives -0.5; y 0, the window's
  // top, gives 1.
  float clip_x(double x) const { return static_cast<float>(2 * x / width - 1); }
  float clip_y(double y) const { return static_cast<float>(1 - 2 * y / height); }

  // Corners in window pixels (y down), in the order a, b, c, d around the quad.
  void quad(const Point corners[4], const float uv[4][2], float textured, const Color& c) {
    // Two triangles, a b c and a c d.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
      state.vertices.push_back(Vertex{clip_x(corners[i].x), clip_y(corners[i].y), uv[i][0],
                                      uv[i][1], textured, c.r, c.g, c.b, c.a});
    }
  }

  void solid(const Point corners[4], const Color& c) {
    for (int i = 0; i < 4; ++i) {
      // Non-finite corners drop the whole shape, so NaN never reaches OpenGL.
      if (!finite(corners[i].x) || !finite(corners[i].y)) return;
    }
    const float uv[4][2] = {};
    quad(corners, uv, 0, c);
  }

  // GUI origin at the centre, y up, to window origin at the top left, y down: in 800 x 600, GUI
  // (100, 50) becomes (500, 250).
  Point window_point(Point gui) const { return {gui.x + width / 2, height / 2 - gui.y}; }

  void add(const FilledRect& fill) {
    const Rect& r = fill.rect;
    const Point corners[4] = {window_point({r.left(), r.top()}), window_point({r.right(), r.top()}),
                              window_point({r.right(), r.bottom()}),
                              window_point({r.left(), r.bottom()})};
    solid(corners, fill.color);
  }

  // A rectangle along the segment, extended half the thickness on each side of it along the
  // normal. From (0, 0) to (10, 0) with thickness 2, nx is 0 and ny is 1, giving corners at y plus
  // and minus 1. Zero-length segments and non-positive thickness draw nothing.
  void add(const LineSegment& line) {
    const Point from = window_point(line.from);
    const Point to = window_point(line.to);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (!finite(length) || length == 0 || !finite(line.thickness) || line.thickness <= 0) return;
    const double nx = -dy / length * line.thickness / 2;
    const double ny = dx / length * line.thickness / 2;
    const Point corners[4] = {{from.x + nx, from.y + ny},
                              {to.x + nx, to.y + ny},
                              {to.x - nx, to.y - ny},
                              {from.x - nx, from.y - ny}};
    solid(corners, line.color);
  }

  // One piece of a glyph whose bitmap's top-left pixel is at (left, top) in the frame.
  void add_piece(const GlyphBitmap& bitmap, long long left, long long top, const FramePiece& shown,
                 const Color& color) {
    // The piece's offset inside the bitmap is its frame position less the bitmap's top-left.
    const AtlasPiece& piece = place_piece(atlas, bitmap, static_cast<int>(shown.x - left),
                                          static_cast<int>(shown.y - top), shown.width,
                                          shown.height, state.vertices.size());
    const double tw = state.texture_width;
    const double th = state.texture_height;
    const auto u0 = static_cast<float>(piece.slot_x / tw);
    const auto u1 = static_cast<float>((piece.slot_x + piece.width) / tw);
    const auto v0 = static_cast<float>(piece.slot_y / th);
    const auto v1 = static_cast<float>((piece.slot_y + piece.height) / th);
    const auto x0 = static_cast<double>(shown.x);
    const auto y0 = static_cast<double>(shown.y);
    // Shown positions are whole pixels and the texture is sampled nearest, so each pixel gets
    // exactly one texel.
    const Point corners[4] = {{x0, y0},
                              {x0 + piece.width, y0},
                              {x0 + piece.width, y0 + piece.height},
                              {x0, y0 + piece.height}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    quad(corners, uv, 1, color);
  }

  void add(const GlyphRun& run, const FontMap& fonts) {
    if (run.font >= fonts.fonts.size()) return;
    const Font& font = fonts.fonts[run.font];
    if (!font.rasterise || !finite(run.scale) || run.scale <= 0) return;
    // The frame's far edges rounded up: 800.5 becomes 801.
    const auto visible_right = static_cast<long long>(std::ceil(width));
    const auto visible_bottom = static_cast<long long>(std::ceil(height));
    for (const PlacedGlyph& placed : run.glyphs) {
      const Point pen = window_point(placed.origin);
      // Far-off pens are skipped, keeping the later long long conversions in range.
      if (!finite(pen.x) || !finite(pen.y) || std::fabs(pen.x) > 1e9 || std::fabs(pen.y) > 1e9) {
        continue;
      }
      // The whole pixel holding the pen, and the pen's place within it: the bitmap is made
      // for that place, so the glyph lands exactly where the list puts it.
      const double pixel_x = std::floor(pen.x);
      const double pixel_y = std::floor(pen.y);
      // Pens at 100.25 and 200.25 share offset 0.25, and so share one bitmap.
      const GlyphKey key{run.font, placed.glyph, run.scale, pen.x - pixel_x, pen.y - pixel_y};
      const GlyphBitmap& bitmap = bitmap_for(state, key, font);
      // Empty bitmaps from rasterise, and any whose coverage does not match width times height,
      // are skipped.
      if (bitmap.width <= 0 || bitmap.height <= 0 ||
          bitmap.coverage.size() !=
              static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        continue;
      }
      // bitmap.left and top are whole pixels from the pen's pixel; top is negative above the
      // baseline.
      const long long left = static_cast<long long>(pixel_x) + bitmap.left;
      const long long top = static_cast<long long>(pixel_y) + bitmap.top;
      // Only what the frame shows, in pieces no larger than the texture.
      for (const FramePiece& shown :
           visible_pieces(left, top, bitmap.width, bitmap.height, visible_right, visible_bottom,
                          state.texture_width, state.texture_height)) {
        add_piece(bitmap, left, top, shown, run.color);
      }
    }
  }
};

}  // namespace

std::variant<GlRenderer, std::string> GlRenderer::create(const gl::Functions& gl,
                                                         std::uint32_t width,
                                                         std::uint32_t height) {
  auto state = std::make_unique<GlRendererState>();
  // Set before any return, so the state's destructor can release whatever was made by then.
  state->gl = &gl;
  if (!gl::has_entry_points(gl, gl::Need::renderer)) {
    return std::string("the OpenGL context lacks entry points the renderer needs");
  }
  const gl::ContextInfo info = gl::query_context(gl);
  // Errors left by earlier calls would otherwise be taken as create's own.
  drain_errors(gl);

  std::string failures;
  // Every failure log is kept, each on its own line, for the message if none builds.
  for (const ShaderSource& source : shader_sources) {
    GLuint program = 0;
    if (std::optional<std::string> error = build_program(gl, source, program)) {
      failures += "\nGLSL " + std::string(source.name) + ": " + *error;
      continue;
    }
    state->program = program;
    state->language = source.name;
    break;
  }
  if (state->program == 0) return "cannot build the shader program in any version:" + failures;

  // A vertex array object is used only when all three entry points exist and the context offers
  // it; otherwise vertex_array stays 0 and draw sets attributes on the default state.
  const bool has_vertex_arrays =
      gl.gen_vertex_arrays != nullptr && gl.bind_vertex_array != nullptr &&
      gl.delete_vertex_arrays != nullptr &&
      (info.at_least(3, 0) || info.has_extension("GL_ARB_vertex_array_object"));
  if (has_vertex_arrays) gl.gen_vertex_arrays(1, &state->vertex_array);
  gl.gen_buffers(1, &state->vertex_buffer);

  // One channel of coverage: GL_RED where the context has it, else luminance.
  const bool has_red = info.at_least(3, 0) || info.has_extension("GL_ARB_texture_rg");
  state->texture_format = has_red ? GL_RED : GL_LUMINANCE;
  // GL_R8 stores one byte per texel for GL_RED uploads.
  const GLint internal_format = has_red ? GL_R8 : GL_LUMINANCE;
  GLint max_size = 0;
  gl.get_integerv(GL_MAX_TEXTURE_SIZE, &max_size);
  max_size = std::max(max_size, 64);  // every implementation offers at least this
  // A window of no area still gets a texture: glyphs then go through it pixel by pixel.
  state->texture_width =
      static_cast<int>(std::clamp<std::int64_t>(width, 1, static_cast<std::int64_t>(max_size)));
  // A window 5000 wide with a maximum of 4096 gets a texture 4096 wide; visible_pieces splits
  // anything larger than the texture.
  state->texture_height =
      static_cast<int>(std::clamp<std::int64_t>(height, 1, static_cast<std::int64_t>(max_size)));
  gl.gen_textures(1, &state->texture);
  gl.active_texture(GL_TEXTURE0);
  gl.bind_texture(GL_TEXTURE_2D, state->texture);
  // Nearest sampling keeps coverage exact and never blends in a neighbouring slot.
  gl.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.pixel_storei(GL_UNPACK_ALIGNMENT, 1);
  // No contents yet: every glyph is uploaded before it is drawn, and no quad samples the
  // texture outside its own glyph's rectangle.
  gl.tex_image_2d(GL_TEXTURE_2D, 0, internal_format, state->texture_width, state->texture_height, 0,
                  state->texture_format, GL_UNSIGNED_BYTE, nullptr);
  // Reports, for example, a texture too large for the memory available.
  if (const GLenum error = gl.get_error(); error != GL_NO_ERROR) {
    return "cannot make the glyph texture of " + std::to_string(state->texture_width) + " x " +
           std::to_string(state->texture_height) + " pixels: OpenGL error " + gl_error_text(error);
  }

  gl.use_program(state->program);
  // The sampler reads unit 0, the unit upload_batch and draw bind.
  gl.uniform_1i(gl.get_uniform_location(state->program, "glyphs"), 0);
  if (const GLenum error = gl.get_error(); error != GL_NO_ERROR) {
    return "cannot set up the renderer: OpenGL error " + gl_error_text(error);
  }
  return GlRenderer(std::move(state));
}

GlRenderer::GlRenderer(std::unique_ptr<GlRendererState> state) : state_(std::move(state)) {}
GlRenderer::GlRenderer(GlRenderer&&) noexcept = default;
GlRenderer& GlRenderer::operator=(GlRenderer&&) noexcept = default;
GlRenderer::~GlRenderer() = default;

// Resets everything from the last frame, builds vertices and batches, then uploads the vertices
// and batch 0. A list of non-finite or non-positive size leaves no batches, so draw does nothing.
void GlRenderer::fill(const DrawList& list, const FontMap& fonts, const ImageMap& /*images*/) {
  GlRendererState& state = *state_;
  const gl::Functions& gl = *state.gl;
  state.vertices.clear();
  state.batches.clear();
  state.resident_batch.reset();
  state.fill_error.reset();
  state.previous_bitmaps = std::move(state.bitmaps);
  // A moved-from map is valid but unspecified; clear makes it empty.
  state.bitmaps.clear();

  if (!finite(list.width) || !finite(list.height) || list.width <= 0 || list.height <= 0) return;
  FrameBuilder builder(state, list.width, list.height);
  for (const Primitive& primitive : list.primitives) {
    if (const auto* rect = std::get_if<FilledRect>(&primitive)) {
      builder.add(*rect);
    } else if (const auto* line = std::get_if<LineSegment>(&primitive)) {
      builder.add(*line);
    } else if (const auto* run = std::get_if<GlyphRun>(&primitive)) {
      builder.add(*run, fonts);
    }
  }
  // Given the total vertex count, as each piece was given the count at its placement.
  finish_frame(builder.atlas, state.vertices.size());
  state.batches = std::move(builder.atlas.batches);
  // Bitmaps this frame did not reuse are dropped here.
  state.previous_bitmaps.clear();
  // No vertices: no OpenGL calls at all.
  if (state.vertices.empty()) return;

  drain_errors(gl);
  gl.bind_buffer(GL_ARRAY_BUFFER, state.vertex_buffer);
  // Stream usage, since the data is replaced each fill.
  gl.buffer_data(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(state.vertices.size() * sizeof(Vertex)),
                 state.vertices.data(), GL_STREAM_DRAW);
  // The texture is brought up to date for the first batch now; later batches refill it
  // between their draws.
  if (!state.batches.front().pieces.empty()) upload_batch(state, 0);
  if (const GLenum error = gl.get_error(); error != GL_NO_ERROR) {
    // Kept for draw to return, which then draws nothing.
    state.fill_error = "cannot take the frame: OpenGL error " + gl_error_text(error);
  }
}

// Sets all the state it relies on before drawing: tests, blending, program, attributes and
// texture.
std::optional<std::string> GlRenderer::draw(const ImageMap& /*images*/) {
  GlRendererState& state = *state_;
  const gl::Functions& gl = *state.gl;
  if (state.fill_error) return state.fill_error;
  if (state.batches.empty()) return std::nullopt;
  drain_errors(gl);

  gl.disable(GL_DEPTH_TEST);
  gl.disable(GL_STENCIL_TEST);
  gl.disable(GL_CULL_FACE);
  gl.disable(GL_SCISSOR_TEST);
  gl.enable(GL_BLEND);
  // Straight alpha in, and the target's alpha kept sensible for any later compositing.
  gl.blend_func_separate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.use_program(state.program);
  if (state.vertex_array != 0) gl.bind_vertex_array(state.vertex_array);
  gl.bind_buffer(GL_ARRAY_BUFFER, state.vertex_buffer);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl.enable_vertex_attrib_array(position_attribute);
  gl.enable_vertex_attrib_array(texture_attribute);
  gl.enable_vertex_attrib_array(color_attribute);
  gl.vertex_attrib_pointer(position_attribute, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, x)));
  // Three floats from u: u, v and textured form the shader's vec3.
  gl.vertex_attrib_pointer(texture_attribute, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, u)));
  gl.vertex_attrib_pointer(color_attribute, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, r)));
  gl.active_texture(GL_TEXTURE0);
  gl.bind_texture(GL_TEXTURE_2D, state.texture);

  // Batches draw in order, each uploading its glyphs over the last batch's first. With three
  // batches and batch 0 resident, batches 1 and 2 are uploaded.
  for (std::size_t i = 0; i < state.batches.size(); ++i) {
    const AtlasBatch& batch = state.batches[i];
    if (!batch.pieces.empty() && state.resident_batch != i) upload_batch(state, i);
    if (batch.vertex_count > 0) {
      gl.draw_arrays(GL_TRIANGLES, static_cast<GLint>(batch.first_vertex),
                     static_cast<GLsizei>(batch.vertex_count));
    }
  }
  // One check after every draw call reports the first error pending.
  if (const GLenum error = gl.get_error(); error != GL_NO_ERROR) {
    return "cannot draw the frame: OpenGL error " + gl_error_text(error);
  }
  return std::nullopt;
}

// The name of the GLSL version create built, such as "1.40".
std::string_view GlRenderer::shading_language() const {
  return state_->language;
}
int GlRenderer::glyph_texture_width() const {
  return state_->texture_width;
}
int GlRenderer::glyph_texture_height() const {
  return state_->texture_height;
}
// Each batch past the first costs one texture upload per draw.
std::size_t GlRenderer::batches_of_last_frame() const {
  return state_->batches.size();
}

}  // namespace gui
