// How long the pacer's sleep really takes when it asks for 1, 5 and 13 ms, and how finely
// the pacer's clock ticks. Run by hand on each system (under Wine for the Windows build):
//   sleep_accuracy [rounds]
// Prints, for each request, the minimum, median, 90th percentile and maximum of `rounds`
// sleeps (default 200); judges nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "src/main/event_pacer.h"
#include "src/main/platform.h"

namespace {

double at(const std::vector<double>& sorted, double fraction) {
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * sorted.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

  // The smallest step the clock shows between two reads.
  PacerClock::duration step = PacerClock::duration::max();
  for (int i = 0; i < 100000; ++i) {
    const PacerClock::time_point first = PacerClock::now();
    PacerClock::time_point next = PacerClock::now();
    while (next == first) next = PacerClock::now();
    step = std::min(step, next - first);
  }
  std::printf("clock: smallest step %.1f us\n",
              std::chrono::duration<double, std::micro>(step).count());

  std::printf("%-8s %9s %9s %9s %9s  (ms, %d sleeps each)\n", "asked", "min", "median", "p90",
              "max", rounds);
  for (const int asked : {1, 5, 13}) {
    std::vector<double> taken;
    for (int i = 0; i < rounds; ++i) {
      const PacerClock::time_point start = PacerClock::now();
      sleep_milliseconds(std::chrono::milliseconds(asked));
      taken.push_back(std::chrono::duration<double, std::milli>(PacerClock::now() - start).count());
    }
    std::sort(taken.begin(), taken.end());
    std::printf("%-8d %9.3f %9.3f %9.3f %9.3f\n", asked, taken.front(), at(taken, 0.5),
                at(taken, 0.9), taken.back());
  }
  return 0;
}
