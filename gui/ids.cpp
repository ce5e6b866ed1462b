/*
 * Hands out ids upward from zero, always below inner_part_bit.
 */
#include "gui/ids.h"

#include <stdexcept>

namespace gui {

WidgetId next_id(IdGenerator& generator) {
  if (generator.next >= inner_part_bit) throw std::overflow_error("gui: widget ids used up");
  return generator.next++;
}

}  // namespace gui
