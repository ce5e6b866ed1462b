#include "src/main/event_pacer.h"

#include <utility>

#include "src/main/platform.h"

PacerSeams system_pacer_seams(std::function<std::optional<shell::WindowEvent>()> poll,
                              std::function<std::optional<shell::WindowEvent>()> wait) {
  return PacerSeams{
      .now = [] { return PacerClock::now(); },
      .sleep = [](std::chrono::milliseconds rest) { sleep_milliseconds(rest); },
      .poll = std::move(poll),
      .wait = std::move(wait),
  };
}

EventPacer EventPacer::make(const PacerSeams& seams) {
  return EventPacer{.last_pass = seams.now(), .update_needed = true};
}

std::vector<shell::WindowEvent> EventPacer::next(const PacerSeams& seams) {
  const auto elapsed = seams.now() - last_pass;
  if (elapsed < frame_interval) {
    // Whole milliseconds, rounded up, so the next poll never comes early. The clock is not read
    // again afterwards: the time slept counts as part of the interval.
    seams.sleep(std::chrono::ceil<std::chrono::milliseconds>(frame_interval - elapsed));
  }

  std::vector<shell::WindowEvent> events;
  while (std::optional<shell::WindowEvent> event = seams.poll()) {
    events.push_back(std::move(*event));
  }
  if (events.empty() && !update_needed) {
    // Just one: events that arrive with it wait for the next poll.
    if (std::optional<shell::WindowEvent> event = seams.wait()) events.push_back(std::move(*event));
  }

  update_needed = false;
  last_pass = seams.now();  // after any wait: its end counts as the end of this collection
  return events;
}
