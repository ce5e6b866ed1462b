/*
 * Tests EventPacer. Each call to next collects window events through the PacerSeams it is handed.
 * It sleeps the rest of a 16 ms interval measured from last_pass, then polls everything already
 * pending. Only when nothing is pending and no update is needed does it block in wait for one
 * event. FakeSystem supplies the seams: a clock that moves only when a test advances it or a wait
 * passes, recorded sleeps, a pending queue, and batches that each wait delivers, with a counter
 * per seam. make stamps last_pass from the clock and starts with update_needed set; next clears
 * the flag.
 */
#include "src/main/event_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A fake clock that only moves when told to, a sleep that is only recorded, and a shell whose
// queue the test fills. The wait can bring several events at once, like a real burst.
struct FakeSystem {
  PacerClock::time_point clock{1h};
  std::vector<std::chrono::milliseconds> sleeps;
  std::deque<shell::WindowEvent> pending;
  std::deque<std::vector<shell::WindowEvent>> arrivals;  // each ends one blocking wait
  // How far each wait moves the clock, to stand for a wait that blocks for a while.
  std::chrono::nanoseconds wait_takes{0};
  int polls = 0;
  int waits = 0;
  int clock_reads = 0;

  // The lambdas capture this, so the FakeSystem must outlive the seams and any pacer that uses
  // them.
  PacerSeams seams() {
    return PacerSeams{
        .now =
            [this] {
              ++clock_reads;
              return clock;
            },
        .sleep = [this](std::chrono::milliseconds ms) { sleeps.push_back(ms); },
        .poll = [this]() -> std::optional<shell::WindowEvent> {
          ++polls;
          if (pending.empty()) return std::nullopt;
          shell::WindowEvent event = pending.front();
          pending.pop_front();
          return event;
        },
        .wait = [this]() -> std::optional<shell::WindowEvent> {
          ++waits;
          clock += wait_takes;
          if (arrivals.empty()) return std::nullopt;  // the event source has closed
          // The whole batch is queued before the first event is taken, so the rest stay pending
          // for the next poll.
          for (const shell::WindowEvent& e : arrivals.front()) pending.push_back(e);
          arrivals.pop_front();
          shell::WindowEvent event = pending.front();
          pending.pop_front();
          return event;
        },
    };
  }
};

shell::WindowEvent typed(char32_t c) {
  return shell::CharacterTyped{c};
}

std::u32string typed_text(const std::vector<shell::WindowEvent>& events) {
  std::u32string text;
  for (const shell::WindowEvent& e : events)
    text.push_back(std::get<shell::CharacterTyped>(e).character);
  return text;
}

TEST(EventPacer, MadeWithTheTimeNowAndAnUpdateNeeded) {
  FakeSystem system;
  const PacerSeams seams = system.seams();
  const EventPacer pacer = EventPacer::make(seams);
  EXPECT_EQ(pacer.last_pass, system.clock);
  EXPECT_TRUE(pacer.update_needed);
}

TEST(EventPacer, SleepsTheRestOfTheIntervalInWholeMillisecondsRoundedUp) {
  struct Case {
    std::chrono::nanoseconds elapsed;
    std::vector<std::chrono::milliseconds> asked;
  };
  // The sleep is 16 ms minus the elapsed time, rounded up to whole milliseconds. For example,
  // 3200us leaves 12.8 ms and asks 13ms, and 15999999ns leaves 1 ns and still asks 1ms. At 16ms or
  // beyond, nothing is asked.
  const Case cases[] = {
      {0ns, {16ms}},       {5ms, {11ms}}, {3200us, {13ms}}, {3ms, {13ms}}, {15950us, {1ms}},
      {15999999ns, {1ms}}, {16ms, {}},    {16000001ns, {}}, {1s, {}},
  };
  for (const Case& c : cases) {
    FakeSystem system;
    const PacerSeams seams = system.seams();
    EventPacer pacer = EventPacer::make(seams);
    // Time passes after make stamped last_pass, so the elapsed time is measured from construction.
    system.clock += c.elapsed;
    pacer.next(seams);
    EXPECT_EQ(system.sleeps, c.asked) << c.elapsed.count() << " ns elapsed";
  }
}

// The clock is not read after the sleep: the fake sleep does not move the clock, and the next
// reading is the one that ends the collection.
TEST(EventPacer, ReadsTheClockOnceBeforeAndOnceAfterTheCollection) {
  FakeSystem system;
  const PacerSeams seams = system.seams();
  EventPacer pacer = EventPacer::make(seams);
  // Reset after make, which itself reads the clock.
  system.clock_reads = 0;
  system.clock += 5ms;
  pacer.next(seams);
  // One read to compute the sleep and one after the collection, which becomes last_pass.
  EXPECT_EQ(system.clock_reads, 2);
  EXPECT_EQ(pacer.last_pass, system.clock);
}

TEST(EventPacer, PendingEventsAreAllReturnedWithoutWaiting) {
  // Pending events are all returned whichever way the flag is set, and the flag ends cleared
  // either way.
  for (bool update_needed : {true, false}) {
    FakeSystem system;
    const PacerSeams seams = system.seams();
    EventPacer pacer = EventPacer::make(seams);
    pacer.update_needed = update_needed;
    system.pending = {typed('a'), typed('b'), typed('c')};
    const std::vector<shell::WindowEvent> events = pacer.next(seams);
    EXPECT_EQ(typed_text(events), U"abc") << update_needed;
    EXPECT_EQ(system.waits, 0) << update_needed;
    EXPECT_FALSE(pacer.update_needed);
  }
}

TEST(EventPacer, BlockingWaitTakesExactlyOneEvenWhenSeveralArrive) {
  FakeSystem system;
  const PacerSeams seams = system.seams();
  EventPacer pacer = EventPacer::make(seams);
  pacer.update_needed = false;
  // One wait brings three events at once.
  system.arrivals = {{typed('x'), typed('y'), typed('z')}};
  EXPECT_EQ(typed_text(pacer.next(seams)), U"x");
  EXPECT_EQ(system.waits, 1);
  // The others come with the next poll, without a wait.
  EXPECT_EQ(typed_text(pacer.next(seams)), U"yz");
  EXPECT_EQ(system.waits, 1);
}

TEST(EventPacer, NothingPendingWithUpdateNeededReturnsEmptyAndClearsTheFlag) {
  FakeSystem system;
  const PacerSeams seams = system.seams();
  EventPacer pacer = EventPacer::make(seams);
  system.clock += 3ms;
  // After 3ms the pacer sleeps 13 ms and finds nothing pending. Since an update is needed, it
  // returns empty instead of waiting.
  EXPECT_TRUE(pacer.next(seams).empty());
  EXPECT_EQ(system.sleeps, std::vector{13ms});
  EXPECT_EQ(system.waits, 0);
  EXPECT_FALSE(pacer.update_needed);
}

// needs_update keeps the next collection from waiting; twice is the same as once, and the
// collection after that one waits again.
TEST(EventPacer, NeedsUpdateGivesExactlyOneMorePassWithoutWaiting) {
  FakeSystem system;
  const PacerSeams seams = system.seams();
  EventPacer pacer = EventPacer::make(seams);
  pacer.next(seams);  // the first never waits
  EXPECT_EQ(system.waits, 0);
  pacer.needs_update();
  // A flag, not a counter: the second call adds nothing.
  pacer.needs_update();
  EXPECT_TRUE(pacer.update_needed);
  // The pass returns empty without waiting and clears the flag, so the pass after it waits.
  EXPECT_TRUE(pacer.next(seams).empty());
  EXPECT_EQ(system.waits, 0);
  system.arrivals = {{typed('k')}};
  EXPECT_EQ(typed_text(pacer.next(seams)), U"k");
  EXPECT_EQ(system.waits, 1);
}

TEST(EventPacer, EndOfALongWaitCountsAsTheEndOfTheCollection) {
  FakeSystem system;
  const PacerSeams seams = system.seams();
  EventPacer pacer = EventPacer::make(seams);
  pacer.update_needed = false;
  system.clock += 20ms;
  system.wait_takes = 10s;
  system.arrivals = {{typed('w')}};
  // 20 ms have elapsed, so there is no sleep. The 10 s wait advances the clock, and last_pass is
  // read after it.
  pacer.next(seams);
  EXPECT_TRUE(system.sleeps.empty());
  EXPECT_EQ(pacer.last_pass, system.clock);
  system.clock += 2ms;
  system.pending = {typed('v')};
  pacer.next(seams);
  // Measured from the end of the wait, only 2 ms have passed, so 14 ms is slept rather than
  // nothing.
  EXPECT_EQ(system.sleeps, std::vector{14ms});
}

TEST(EventPacer, WaitEndingWithoutAnEventReturnsEmpty) {
  FakeSystem system;
  const PacerSeams seams = system.seams();
  EventPacer pacer = EventPacer::make(seams);
  pacer.update_needed = false;
  // With no arrivals, wait returns nullopt, and the pacer returns an empty list.
  EXPECT_TRUE(pacer.next(seams).empty());
  EXPECT_EQ(system.waits, 1);
  EXPECT_FALSE(pacer.update_needed);
}

}  // namespace
