// The GL context: its version and feature checks, the steps the shells run on a new one, and
// which driver messages are reported how.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gl/context.h"
#include "gl/context_setup.h"
#include "gl/debug_output.h"

namespace {

TEST(GlVersion, ParsesDesktopAndEsTexts) {
  struct Case {
    const char* text;
    int major;
    int minor;
    bool es;
  };
  // A leading "OpenGL ES" or "OpenGL ES-CM" sets es. A third number, as in "3.3.0", is ignored.
  // Text without a major.minor pair, such as "4" alone, leaves 0.0 and es false.
  const Case cases[] = {
      {"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5, false},
      {"2.1 Mesa 10.0", 2, 1, false},
      {"3.3.0 NVIDIA 535.0", 3, 3, false},
      {"OpenGL ES 3.2 Mesa 22.3.6", 3, 2, true},
      {"OpenGL ES-CM 1.1", 1, 1, true},
      {"", 0, 0, false},
      {"garbage", 0, 0, false},
      {"4", 0, 0, false},
  };
  for (const Case& c : cases) {
    // A fresh ContextInfo each case, so nothing carries over from the previous parse.
    gl::ContextInfo info;
    gl::parse_version(c.text, info);
    EXPECT_EQ(info.major, c.major) << c.text;
    EXPECT_EQ(info.minor, c.minor) << c.text;
    EXPECT_EQ(info.es, c.es) << c.text;
  }
}

TEST(GlFeatures, EachMissingFeatureAddsItsLine) {
  const std::string buffers = "OpenGL implementation doesn't support buffer objects";
  const std::string shaders = "OpenGL implementation doesn't support vertex/fragment shaders";
  const std::string framebuffers = "OpenGL implementation doesn't support framebuffers";
  const std::string blitting = "OpenGL implementation doesn't support blitting framebuffers";
  struct Case {
    int major;
    int minor;
    bool es;
    std::vector<std::string> extensions;
    std::vector<std::string> missing;
  };
  // Desktop 3.0 and ES 3.0 lack nothing. Desktop 1.x lacks buffers unless
  // GL_ARB_vertex_buffer_object is present, and lacks shaders even with GL_ARB_vertex_shader.
  // Desktop 2.x needs either GL_EXT_framebuffer_object plus GL_EXT_framebuffer_blit, or
  // GL_ARB_framebuffer_object alone. ES 2.0 lacks only blitting.
  const Case cases[] = {
      {4, 5, false, {}, {}},
      {3, 0, false, {}, {}},
      {1, 1, false, {}, {buffers, shaders, framebuffers, blitting}},
      {1, 4, false, {"GL_ARB_vertex_buffer_object"}, {shaders, framebuffers, blitting}},
      {1, 4, false, {"GL_ARB_vertex_shader"}, {buffers, shaders, framebuffers, blitting}},
      {2, 1, false, {}, {framebuffers, blitting}},
      {2, 1, false, {"GL_EXT_framebuffer_object"}, {blitting}},
      {2, 1, false, {"GL_EXT_framebuffer_object", "GL_EXT_framebuffer_blit"}, {}},
      {2, 1, false, {"GL_ARB_framebuffer_object"}, {}},
      {2, 0, true, {}, {blitting}},
      {3, 0, true, {}, {}},
  };
  for (const Case& c : cases) {
    gl::ContextInfo info;
    info.major = c.major;
    info.minor = c.minor;
    info.es = c.es;
    info.extensions = c.extensions;
    // The missing lines must come in a fixed order: buffers, shaders, framebuffers, blitting.
    EXPECT_EQ(gl::missing_features(info), c.missing) << c.major << "." << c.minor;
  }
  // As the shells report them: one line each, nothing after the last.
  gl::ContextInfo old;
  old.major = 2;
  old.minor = 1;
  EXPECT_EQ(gl::check_features(old), framebuffers + "\n" + blitting);
  old.major = 3;
  // minor is still 1, so this is 3.1, which lacks nothing and gives nullopt.
  EXPECT_EQ(gl::check_features(old), std::nullopt);
}

// A driver with the basic entry points only, of the version `driver_version` names.
const char* driver_version = "";
// Resolves only these seven names, by strcmp. The unary plus turns each capture-free lambda into a
// plain function pointer so it can be cast to void*.
void* basic_driver(const char* name) {
  struct Entry {
    const char* name;
    void* address;
  };
  // Static, so the table is built on the first lookup and reused after.
  static const Entry entries[] = {
      {"glGetString", reinterpret_cast<void*>(+[](GLenum which) -> const GLubyte* {
         return reinterpret_cast<const GLubyte*>(which == GL_VERSION ? driver_version : "");
       })},
      {"glGetIntegerv", reinterpret_cast<void*>(+[](GLenum, GLint* value) { *value = 0; })},
      {"glGetError", reinterpret_cast<void*>(+[]() -> GLenum { return GL_NO_ERROR; })},
      {"glViewport", reinterpret_cast<void*>(+[](GLint, GLint, GLsizei, GLsizei) {})},
      {"glClearColor", reinterpret_cast<void*>(+[](GLfloat, GLfloat, GLfloat, GLfloat) {})},
      {"glClear", reinterpret_cast<void*>(+[](GLbitfield) {})},
      {"glEnable", reinterpret_cast<void*>(+[](GLenum) {})},
  };
  for (const Entry& entry : entries) {
    if (std::strcmp(entry.name, name) == 0) return entry.address;
  }
  // Any name beyond the seven resolves to null.
  return nullptr;
}

TEST(GlContextSetup, StepsEndAtTheFirstErrorInTheShellsOrder) {
  const std::string basic = "the OpenGL library lacks its basic entry points";
  const std::string features =
      "OpenGL implementation doesn't support framebuffers\n"
      "OpenGL implementation doesn't support blitting framebuffers";
  const std::string shell = "wglSwapIntervalEXT failed";
  struct Case {
    bool driver;  // else a library that gives no entry point
    const char* version;
    std::optional<std::string> shell_error;
    bool shell_checked;
    std::optional<std::string> outcome;
  };
  // Rows in order. A library with no entry points stops at the basic check, before the shell's
  // check runs. Version 2.1 with a shell error reports that error, although features are missing
  // too. Version 2.1 whose shell check passes fails on framebuffers and blitting. Version 4.5 with
  // a passing shell check gives a ReadyContext.
  const Case cases[] = {
      {false, "4.5", std::nullopt, false, basic},
      {true, "2.1", shell, true, shell},  // the shell's own check comes before the features
      {true, "2.1", std::nullopt, true, features},
      {true, "4.5", std::nullopt, true, std::nullopt},
  };
  for (const Case& c : cases) {
    // A global read by basic_driver's glGetString, so it must be set before each setup.
    driver_version = c.version;
    bool shell_checked = false;
    // The first argument resolves entry points by name. The second is the shell's own check: it
    // gets the loaded functions and returns its error or nullopt.
    const auto made = gl::set_up_current_context(
        [&](const char* name) { return c.driver ? basic_driver(name) : nullptr; },
        [&](const gl::Functions& functions) {
          shell_checked = true;
          EXPECT_NE(functions.get_integerv, nullptr);  // it may read the context
          return c.shell_error;
        });
    EXPECT_EQ(shell_checked, c.shell_checked) << c.version;
    if (c.outcome) {
      ASSERT_TRUE(std::holds_alternative<std::string>(made)) << c.version;
      EXPECT_EQ(std::get<std::string>(made), *c.outcome);
    } else {
      ASSERT_TRUE(std::holds_alternative<gl::ReadyContext>(made)) << std::get<std::string>(made);
      EXPECT_NE(std::get<gl::ReadyContext>(made).gl.clear, nullptr);
      EXPECT_FALSE(std::get<gl::ReadyContext>(made).reports_resets);  // no reset query given
    }
  }
}

// A driver whose glGetError hands out a list of errors, then GL_NO_ERROR.
std::vector<GLenum> pending_errors;
// Returned by graphics_reset_status and set per case.
GLenum reset_status = GL_NO_ERROR;
GLenum GLAPIENTRY next_error() {
  if (pending_errors.empty()) return GL_NO_ERROR;
  const GLenum error = pending_errors.front();
  // Taken from the front, so successive calls hand the errors out in the order listed.
  pending_errors.erase(pending_errors.begin());
  return error;
}
GLenum GLAPIENTRY graphics_reset_status() {
  return reset_status;
}

TEST(GlPresentedFrame, LostContextAndOutOfMemoryEndTheFrameOtherErrorsDoNot) {
  gl::Functions functions;
  functions.get_error = next_error;
  functions.get_graphics_reset_status = graphics_reset_status;
  const std::string lost = "the OpenGL context was lost";
  const std::string memory = "out of memory presenting the frame";
  struct Case {
    std::vector<GLenum> errors;
    GLenum reset;
    bool reports_resets;
    std::optional<std::string> outcome;
  };
  // Other errors are read and ignored. GL_OUT_OF_MEMORY among them gives the memory message.
  // GL_CONTEXT_LOST from glGetError gives lost even with reports_resets false. A guilty reset
  // status gives lost only when reports_resets is true.
  const Case cases[] = {
      {{}, GL_NO_ERROR, true, std::nullopt},
      {{GL_INVALID_ENUM, GL_INVALID_VALUE}, GL_NO_ERROR, true, std::nullopt},
      {{GL_INVALID_ENUM, GL_OUT_OF_MEMORY}, GL_NO_ERROR, true, memory},
      {{GL_CONTEXT_LOST}, GL_NO_ERROR, false, lost},
      {{}, GL_GUILTY_CONTEXT_RESET, true, lost},
      // Without the reset query the status is never asked.
      {{}, GL_GUILTY_CONTEXT_RESET, false, std::nullopt},
  };
  for (const Case& c : cases) {
    pending_errors = c.errors;
    reset_status = c.reset;
    EXPECT_EQ(gl::check_presented_frame(functions, c.reports_resets), c.outcome)
        << c.errors.size() << " errors";
  }
  // At most 16 errors are read: one beyond them is left for later.
  reset_status = GL_NO_ERROR;
  // Sixteen invalid-operation errors fill the limit, and the out-of-memory error waits behind
  // them.
  pending_errors = std::vector<GLenum>(16, GL_INVALID_OPERATION);
  pending_errors.push_back(GL_OUT_OF_MEMORY);
  EXPECT_EQ(gl::check_presented_frame(functions, true), std::nullopt);
  // The out-of-memory error was never read, so the frame passed and the error is still queued.
  EXPECT_EQ(pending_errors, std::vector<GLenum>{GL_OUT_OF_MEMORY});
  pending_errors.clear();
}

TEST(DebugMessages, OnlySeriousKindsAreReported) {
  const GLenum reported_types[] = {GL_DEBUG_TYPE_ERROR, GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR,
                                   GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, GL_DEBUG_TYPE_PORTABILITY};
  const GLenum other_types[] = {GL_DEBUG_TYPE_PERFORMANCE, GL_DEBUG_TYPE_OTHER,
                                GL_DEBUG_TYPE_MARKER};
  // Only the error, deprecated, undefined-behaviour and portability types are reported, and only
  // at high or medium severity.
  for (GLenum type : reported_types) {
    EXPECT_TRUE(gl::is_reported_debug_message(type, GL_DEBUG_SEVERITY_HIGH));
    EXPECT_TRUE(gl::is_reported_debug_message(type, GL_DEBUG_SEVERITY_MEDIUM));
    EXPECT_FALSE(gl::is_reported_debug_message(type, GL_DEBUG_SEVERITY_LOW));
    EXPECT_FALSE(gl::is_reported_debug_message(type, GL_DEBUG_SEVERITY_NOTIFICATION));
  }
  for (GLenum type : other_types) {
    // Performance, other and marker messages are not reported even at high severity.
    EXPECT_FALSE(gl::is_reported_debug_message(type, GL_DEBUG_SEVERITY_HIGH));
  }
}

TEST(DebugMessages, ReportHead) {
  // The head quotes the driver's message in backticks on its first line and adds one more line
  // that mentions reporting.
  const std::string head = gl::debug_report_head("GL_INVALID_ENUM in glEnable(0xffff)");
  const std::string first =
      "Debug message with high or medium severity: "
      "`GL_INVALID_ENUM in glEnable(0xffff)`.\n";
  ASSERT_EQ(head.substr(0, first.size()), first);
  const std::string second = head.substr(first.size());
  EXPECT_NE(second.find("report"), std::string::npos);
  // The first newline being the last character means the second part is exactly one line.
  EXPECT_EQ(second.find('\n'), second.size() - 1);  // exactly one more line
}

}  // namespace
