// The entry points the checks demand are the ones their callers use unchecked: a renderer
// made on a driver that gives only those builds, fills and draws every kind of primitive,
// and a driver that lacks any one of them is refused before anything is called.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "gl/context.h"
#include "gl/functions.h"
#include "gui/gl_renderer.h"

namespace {

// Any entry point: does nothing and answers zero.
template <class Pointer>
struct Stub;
template <class Result, class... Arguments>
struct Stub<Result(GLAPIENTRY*)(Arguments...)> {
  static Result GLAPIENTRY call(Arguments...) {
    if constexpr (!std::is_void_v<Result>) return Result{};
  }
};

// A driver of GL 3.3 whose shaders compile and link, with nothing but the entry points
// `need` counts on.
gl::Functions driver_for(gl::Need need) {
  gl::Functions functions;
#define QUORVEL_GL_STUB(field, name, mark) \
  if (gl::counts_on(need, gl::Need::mark)) functions.field = &Stub<decltype(functions.field)>::call;
  QUORVEL_GL_FUNCTIONS(QUORVEL_GL_STUB)
#undef QUORVEL_GL_STUB
  functions.get_string = [](GLenum name) -> const GLubyte* {
    return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? "3.3 stub" : "");
  };
  if (need == gl::Need::renderer) {
    functions.create_shader = [](GLenum) -> GLuint { return 1; };
    functions.create_program = []() -> GLuint { return 2; };
    functions.get_shaderiv = [](GLuint, GLenum, GLint* value) { *value = GL_TRUE; };
    functions.get_programiv = [](GLuint, GLenum, GLint* value) { *value = GL_TRUE; };
  }
  return functions;
}

gui::DrawList every_primitive() {
  gui::DrawList list;
  list.width = 40;
  list.height = 20;
  list.primitives.push_back(gui::FilledRect{{0, 0, 10, 10}, gui::white});
  list.primitives.push_back(gui::LineSegment{{-5, -5}, {5, 5}, 2, gui::black});
  list.primitives.push_back(gui::GlyphRun{0, 0.01, gui::black, {{1, {0, 0}}}});
  return list;
}

TEST(GlEntryPoints, TheRendererNeedsNoneButTheOnesItsCheckDemands) {
  const gl::Functions functions = driver_for(gl::Need::renderer);
  auto made = gui::GlRenderer::create(functions, 40, 20);
  ASSERT_TRUE(std::holds_alternative<gui::GlRenderer>(made)) << std::get<std::string>(made);
  auto& renderer = std::get<gui::GlRenderer>(made);
  gui::FontMap fonts;
  gui::Font font;
  font.rasterise = [](gui::GlyphId, double, double, double) {
    return gui::GlyphBitmap{0, -4, 3, 4, std::vector<std::uint8_t>(12, 255)};
  };
  fonts.insert(std::move(font));
  renderer.fill(every_primitive(), fonts, {});
  EXPECT_EQ(renderer.draw({}), std::nullopt);
}

TEST(GlEntryPoints, EachOneTheChecksDemandIsRefusedWhenMissing) {
  const std::string basic_error = "the OpenGL library lacks its basic entry points";
  const std::string renderer_error = "the OpenGL context lacks entry points the renderer needs";
  EXPECT_EQ(gl::check_basic_entry_points(driver_for(gl::Need::basic)), std::nullopt);
#define QUORVEL_GL_DROP(field, name, mark)                                      \
  if (gl::counts_on(gl::Need::renderer, gl::Need::mark)) {                      \
    gl::Functions functions = driver_for(gl::Need::renderer);                   \
    functions.field = nullptr;                                                  \
    if (gl::Need::mark == gl::Need::basic) {                                    \
      EXPECT_EQ(gl::check_basic_entry_points(functions), basic_error) << #name; \
    }                                                                           \
    auto made = gui::GlRenderer::create(functions, 40, 20);                     \
    ASSERT_TRUE(std::holds_alternative<std::string>(made)) << #name;            \
    EXPECT_EQ(std::get<std::string>(made), renderer_error) << #name;            \
  }
  QUORVEL_GL_FUNCTIONS(QUORVEL_GL_DROP)
#undef QUORVEL_GL_DROP
}

}  // namespace
