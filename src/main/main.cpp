// The calculator's entry point: set-up in a fixed order, the main loop, and the release
// that falls out of the locals' declaration order.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "gui/font_freetype.h"
#include "gui/gl_renderer.h"
#include "gui/gui.h"
#include "shell/window.h"
#include "src/main/assets_search.h"
#include "src/main/debug_report.h"
#include "src/main/event_pacer.h"
#include "src/main/fatal.h"
#include "src/main/font_file.h"
#include "src/main/line_writer.h"
#include "src/main/main_loop.h"
#include "src/main/panels.h"
#include "src/main/path_join.h"
#include "src/main/startup.h"

namespace {

constexpr std::uint32_t client_width = 340;
constexpr std::uint32_t client_height = 100;

// The success of a step, or a fatal error at the step's own position.
template <class T>
T success_of(std::variant<T, std::string> result,
             std::source_location where = std::source_location::current()) {
  if (const std::string* error = std::get_if<std::string>(&result)) fatal_result(*error, where);
  return std::move(std::get<T>(result));
}

// The display's connection is gone: Xlib calls this from inside its own frames, which may
// not be unwound and do not go on afterwards, so main's locals stay unreleased (the system
// takes back the memory, the descriptors and the connection). The report and a held line
// go out as at every end; _Exit, not exit: no static destructor or exit handler may touch
// the dead connection or the live GL context under Xlib's frames.
[[noreturn]] void end_on_lost_display(std::string_view message, std::source_location where) {
  write_fatal_report(message, where);
  flush_at_exit(standard_output());
  std::_Exit(101);
}

std::string found_folder(FolderSearchResult result,
                         std::source_location where = std::source_location::current()) {
  if (const auto* error = std::get_if<FolderSearchError>(&result)) {
    fatal_result(error->description, where);
  }
  return std::move(std::get<FolderFound>(result).path);
}

// The renderer in the window's context, its glyph texture of the window's size. A window
// that the user has already closed (on Windows the native window then is gone) has the size
// it was made with: its close request, still queued, ends the first pass.
std::variant<gui::GlRenderer, std::string> make_renderer(const shell::Window& window) {
  const shell::ClientSize size =
      window.client_size().value_or(shell::ClientSize{client_width, client_height});
  return gui::GlRenderer::create(window.gl(), size.width, size.height);
}

// Each step runs under run_step, so an unexpected exception is reported at the step while
// the locals made so far still exist, and unwinds them as FatalError.
void calculator_main(int argc, const char* const* argv) {
  const std::vector<std::string> arguments =
      run_step([&] { return command_line_arguments(argc, argv); });
  std::string mode_name = "sin";
  std::string argument_text = "0.0";
  std::string atan2_fallback_text = "1.0,0.0";
  run_step([&] {
    if (arguments.size() >= 2) mode_name = arguments[1];
    if (arguments.size() >= 3) argument_text = arguments[2];
  });

  shell::Window window = run_step([] {
    return success_of(shell::Window::create(shell::WindowSpec{
        .title = "Quorvel_GUI",
        .width = client_width,
        .height = client_height,
        .vsync = true,
        .samples = 4,
        .x11 = {.on_refused_request = [](std::string_view message,
                                         std::source_location where) { fatal(message, where); },
                .on_connection_lost = end_on_lost_display},
    }));
  });
  gui::Ui ui = run_step([] { return gui::make_ui(client_width, client_height); });
  const std::string assets_folder =
      run_step([] { return found_folder(find_folder("assets", 3, 5)); });
  run_step([&] {
    std::vector<std::uint8_t> bytes =
        success_of(read_whole_file(join_path(assets_folder, font_relative_path)));
    gui::font_map(ui).insert(success_of(gui::load_font(std::move(bytes))));
  });
  const WidgetIds ids = run_step([&] { return WidgetIds::make(ui); });
  gui::GlRenderer renderer = run_step([&] { return success_of(make_renderer(window)); });
  const gui::ImageMap image_map;  // image ids to textures: the panels declare no image
  std::string result_text = "0";

  const LoopSeams seams = run_step([&] {
    return LoopSeams{
        .pacer = system_pacer_seams([&window] { return window.poll(); },
                                    [&window] { return window.wait(); }),
        .client_size = [&window] { return window.client_size(); },
        .panel = [&ids, &result_text](
                     const ModeRow& row, gui::WidgetPass pass,
                     std::string& text) { row.panel(std::move(pass), ids, text, result_text); },
        .fill =
            [&renderer, &ui, &image_map](const gui::DrawList& list) {
              renderer.fill(list, gui::font_map(ui), image_map);
            },
        .begin_frame = [&window] { window.begin_frame(); },
        .clear = [&window](float r, float g, float b, float a) { window.clear(r, g, b, a); },
        .draw = [&renderer, &image_map] { return renderer.draw(image_map); },
        .present = [&window] { return window.present(); },
    };
  });
  EventPacer pacer = run_step([&] { return EventPacer::make(seams.pacer); });

  LoopState state{ui, pacer, mode_name, argument_text, atan2_fallback_text};
  run_main_loop(state, seams);  // each pass runs its steps under run_step
}

}  // namespace

// Start-up: the process is made safe to run, then the calculator; a fatal error has
// written its report and released main's locals by the time it is caught here.
int main(int argc, char** argv) {
  int status = 0;
  try {
    prepare_process();
    // The driver's debug reports go through the same line writer as every other line.
    install_debug_reports(standard_output());
    calculator_main(argc, argv);
    // A report that failed during the release, after the last step.
    raise_noted_fatal();
  } catch (const FatalError&) {
    status = 101;
  } catch (const std::exception& error) {
    // Only what escaped every step (nothing should): reported late, at main's position.
    write_fatal_report(std::string("unexpected failure: ") + error.what());
    status = 101;
  } catch (...) {
    write_fatal_report("unexpected failure of an unknown kind");
    status = 101;
  }
  flush_at_exit(standard_output());
  return status;
}
