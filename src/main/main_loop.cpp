#include "src/main/main_loop.h"

#include <utility>
#include <vector>

#include "src/main/event_convert.h"
#include "src/main/fatal.h"
#include "src/main/number_text.h"

std::string& text_for_panel(const ModeRow& row, std::string& argument_text,
                            std::string& atan2_fallback_text) {
  if (is_atan2(row) && comma_index(argument_text) == argument_text.size()) {
    return atan2_fallback_text;
  }
  return argument_text;
}

namespace {

// The event's copy converted and given to the GUI; the pacer then owes one more pass.
void hand_over_event(LoopState& state, const LoopSeams& seams, const shell::WindowEvent& event) {
  if (std::optional<gui::Input> input = convert_event(event, seams.client_size())) {
    gui::handle_input(state.ui, *input, seams.pacer.now());
    state.pacer.needs_update();
  }
  // An exposed window has lost its pixels: the unchanged panel is drawn again.
  if (asks_redraw(event)) {
    gui::mark_changed(state.ui);
    state.pacer.needs_update();
  }
}

}  // namespace

// Each step runs under run_step: an unexpected exception is reported at the step, before
// the batch, the frame and main's locals are released.
PassOutcome run_pass(LoopState& state, const LoopSeams& seams) {
  std::vector<shell::WindowEvent> events = run_step([&] { return state.pacer.next(seams.pacer); });
  for (const shell::WindowEvent& event : events) {
    run_step([&] { hand_over_event(state, seams, event); });
    // The rest of the batch is dropped unconverted and nothing more is drawn.
    if (ends_program(event)) return PassOutcome::Exit;
  }

  const ModeRow& row = mode_row_for(state.mode_name);
  std::string& text = text_for_panel(row, state.argument_text, state.atan2_fallback_text);
  run_step([&] { seams.panel(row, gui::begin_pass(state.ui), text); });

  std::optional<gui::DrawList> list = run_step([&] { return gui::draw_if_changed(state.ui); });
  if (!list) return PassOutcome::Continue;
  run_step([&] { seams.fill(*list); });
  run_step([&] { seams.begin_frame(); });
  run_step([&] { seams.clear(0, 0, 0, 1); });
  if (std::optional<std::string> error = run_step([&] { return seams.draw(); })) {
    fatal_result(*error);
  }
  if (std::optional<std::string> error = run_step([&] { return seams.present(); })) {
    fatal_result(*error);
  }
  return PassOutcome::Continue;
}

void run_main_loop(LoopState& state, const LoopSeams& seams) {
  while (run_pass(state, seams) == PassOutcome::Continue) {
  }
}
