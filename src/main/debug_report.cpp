/*
 * Builds a GL debug report as pieces that point into the head and the stack frames, and installs a
 * sink that writes each report as one line.
 */
#include "src/main/debug_report.h"

#include <string>
#include <vector>

#include "gl/debug_output.h"
#include "src/main/platform.h"

void debug_report_pieces(std::string_view message,
                         const std::function<void(std::span<const std::string_view>)>& put) {
  // head and frames must outlive the call to put, since the pieces are only views into them.
  const std::string head = gl::debug_report_head(message);
  const std::vector<std::string> frames = stack_trace();
  std::vector<std::string_view> pieces{head};
  for (const std::string& frame : frames) {
    pieces.emplace_back(frame);
    pieces.emplace_back("\n");
  }
  pieces.emplace_back("\n");
  put(pieces);
}

void install_debug_reports(LineWriter& writer) {
  // writer is captured by reference and must outlive the sink.
  gl::set_debug_sink([&writer](std::string_view message) {
    debug_report_pieces(message, [&writer](std::span<const std::string_view> pieces) {
      write_line_holding(writer, pieces);
    });
  });
}
