// The bare floor for start-up and idle costs: SDL2's 4-sample window, cleared once,
// presented once, then idle until it is closed.
#include "bench/floor_window.h"

#include <GL/gl.h>

int main() {
  FloorWindow floor;
  if (!open_floor_window("quorvel_floor", floor)) return 1;
  // Not black: the start-up probe waits for the first frame to show.
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(floor.window);
  idle_until_closed(floor);
  return 0;
}
