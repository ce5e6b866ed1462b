// The button's hover and press shading, in 32-bit floats.
#include <gtest/gtest.h>

#include "gui/button.h"

namespace {

TEST(GuiButton, ShadesOfTheCalculatorsButtonAreTheNearestFloats) {
  const gui::Color base = gui::rgb(0.9f, 0.99f, 0.9f);
  EXPECT_EQ(gui::hover_shade(base), gui::rgb(0.7f, 0.79f, 0.7f));
  EXPECT_EQ(gui::press_shade(base), gui::rgb(0.9f, 0.79f, 0.7f));
}

struct ShadeCase {
  gui::Color in, hover, press;
};

TEST(GuiButton, ShadeRows) {
  const ShadeCase cases[] = {
      // L > 0.8: darker, not clamped.
      {{1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}, {1, 0.8f, 0.8f, 1}},
      // L < 0.2: lighter, not clamped.
      {{0, 0, 0, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.4f, 0.2f, 0.2f, 1}},
      {{0.1f, 0.1f, 0.1f, 1}, {0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.3f, 0.3f, 1}},
      // In between: towards 1; alpha moves half or three quarters of the way to 1.
      {{0.5f, 0.5f, 0.5f, 0.5f}, {0.625f, 0.525f, 0.525f, 0.75f}, {0.875f, 0.625f, 0.625f, 0.875f}},
      {{0.2f, 0.4f, 0.6f, 0}, {0.28f, 0.424f, 0.624f, 0.5f}, {0.8f, 0.55f, 0.7f, 0.75f}},
      // ... clamped to 0..1 there.
      {{1.5f, 0.2f, 0.2f, 1}, {1, 0.216f, 0.216f, 1}, {1, 0.4f, 0.4f, 1}},
      {{-0.1f, 0.5f, 0.5f, 1}, {0, 0.525f, 0.525f, 1}, {0.725f, 0.625f, 0.625f, 1}},
  };
  for (const ShadeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.r << ' ' << c.in.g << ' ' << c.in.b << ' ' << c.in.a);
    gui::Color hover = gui::hover_shade(c.in);
    gui::Color press = gui::press_shade(c.in);
    EXPECT_FLOAT_EQ(hover.r, c.hover.r);
    EXPECT_FLOAT_EQ(hover.g, c.hover.g);
    EXPECT_FLOAT_EQ(hover.b, c.hover.b);
    EXPECT_FLOAT_EQ(hover.a, c.hover.a);
    EXPECT_FLOAT_EQ(press.r, c.press.r);
    EXPECT_FLOAT_EQ(press.g, c.press.g);
    EXPECT_FLOAT_EQ(press.b, c.press.b);
    EXPECT_FLOAT_EQ(press.a, c.press.a);
  }
}

}  // namespace
