#pragma once
// One pass of the main loop: collect, convert and hand over, exit test, the chosen panel,
// and a frame when the GUI reports a change. Everything outside the GUI state comes in
// through seams, so a test drives passes with a fake shell.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gui/gui.h"
#include "shell/window.h"
#include "src/main/event_pacer.h"
#include "src/main/panels.h"

// The text the mode's panel works on: the argument text, except in the atan2 mode while
// the argument text holds no comma.
std::string& text_for_panel(const ModeRow& row, std::string& argument_text,
                            std::string& atan2_fallback_text);

struct LoopSeams {
  PacerSeams pacer;  // clock, sleep, the window's poll and wait
  std::function<std::optional<shell::ClientSize>()> client_size;  // none once the window is gone
  // Runs the row's panel on the pass (the panel ends it); the ids and the result text are
  // the caller's to bind.
  std::function<void(const ModeRow& row, gui::WidgetPass pass, std::string& text)> panel;
  std::function<void(const gui::DrawList& list)> fill;  // the renderer takes this frame
  std::function<void()> begin_frame;
  std::function<void(float r, float g, float b, float a)> clear;
  std::function<std::optional<std::string>()> draw;     // the renderer's error, if any
  std::function<std::optional<std::string>()> present;  // the shell's error, if any
};

// main's locals that the loop works on.
struct LoopState {
  gui::Ui& ui;
  EventPacer& pacer;
  const std::string& mode_name;
  std::string& argument_text;
  std::string& atan2_fallback_text;
};

enum class PassOutcome : std::uint8_t { Continue, Exit };

// One pass; Exit once a close request or an Escape key event was handed over.
// A failed draw or present is a fatal error.
PassOutcome run_pass(LoopState& state, const LoopSeams& seams);

// Passes until one says Exit.
void run_main_loop(LoopState& state, const LoopSeams& seams);
