/*
 * Checks the vertical offset chosen for a screen size, from a table of cases.
 */
#include <gtest/gtest.h>

#include "ui/NotchOffset.h"

namespace {

TEST(NotchOffset, OnlyScreensMoreThanTwiceAsTallAsWideLowerTheElement) {
  struct Case {
    int width, height;
    float offset;
  };
  // The switch falls between ratios 2.004 and 2.006, so exactly 2 stays at 0; a zero width also
  // gives 0.
  const Case cases[] = {{1000, 2170, -200.f}, {1080, 2340, -200.f}, {1000, 2000, 0.f}, {1000, 2004, 0.f},
                        {1000, 2006, -200.f}, {720, 1280, 0.f},     {0, 1280, 0.f}};
  for (const Case& c : cases) EXPECT_EQ(NotchOffset::offsetFor(c.width, c.height), c.offset) << c.width << "x" << c.height;
}

}  // namespace
