#pragma once
// Widget ids: handed out by the GUI state's generator, stable for the whole run.
#include <cstdint>

namespace gui {

using WidgetId = std::uint32_t;

// Ids from the generator stay below this bit; with it set an id names the inner part of a
// widget (the text area inside a text box), so inner parts never collide with other ids.
inline constexpr WidgetId inner_part_bit = WidgetId{1} << 31;

struct IdGenerator {
  WidgetId next = 0;
};

// A new id, distinct from every id given before; throws std::overflow_error once the ids
// below inner_part_bit are used up.
WidgetId next_id(IdGenerator& generator);

// The id of the text area inside the text box `box`.
constexpr WidgetId text_area_id(WidgetId box) {
  return box | inner_part_bit;
}

}  // namespace gui
