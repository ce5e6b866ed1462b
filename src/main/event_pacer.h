#pragma once
// Paces the main loop: at most one collection of window events per 16 ms, and a blocking wait
// for one event when nothing is pending and the GUI needs no further pass.
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "shell/window_event.h"

using PacerClock = std::chrono::steady_clock;

// Everything the pacer reads or asks of the system, so tests can run it without a window and
// without sleeping.
struct PacerSeams {
  std::function<PacerClock::time_point()> now;
  std::function<void(std::chrono::milliseconds)> sleep;
  std::function<std::optional<shell::WindowEvent>()> poll;  // never blocks
  std::function<std::optional<shell::WindowEvent>()> wait;  // blocks; none once the source closed
};

// The monotonic clock and the thread sleep, with the window's poll and wait.
PacerSeams system_pacer_seams(std::function<std::optional<shell::WindowEvent>()> poll,
                              std::function<std::optional<shell::WindowEvent>()> wait);

inline constexpr std::chrono::milliseconds frame_interval{16};

struct EventPacer {
  PacerClock::time_point last_pass;  // when the previous collection ended, after any wait
  bool update_needed = true;         // the next collection must not wait for an event

  static EventPacer make(const PacerSeams& seams);

  // The pending events in delivery order, or the one event a blocking wait brought; may be empty.
  std::vector<shell::WindowEvent> next(const PacerSeams& seams);

  void needs_update() { update_needed = true; }
};
