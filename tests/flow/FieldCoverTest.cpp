#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "field/Ball.h"
#include "field/FieldHooks.h"
#include "field/ItemKind.h"
#include "tests/support/FieldLaunch.h"

namespace {

// A tall field: a cub on the top row and eleven full rows under it, so the field must rise
// far to bring its lowest bubbles up.
std::string tallFieldWithACubOnTop() {
  std::string level = "MODE 2\nSIZE 11/70\nLIMIT 0/20\nSTARS 10/20/30\n";
  level += "1 1 1 1 1 9 1 1 1 1 1\n";
  for (int row = 0; row < 11; ++row) {
    for (int col = 0; col < 11; ++col) level += std::to_string(1 + (row + col) % 4) + (col < 10 ? " " : "\n");
  }
  return level;
}

TEST(FieldCover, TheHudIsOpaqueDownToTheBarAndTheGoalStaysBelowIt) {
  FieldLaunch s(tallFieldWithACubOnTop());
  ASSERT_TRUE(s.untilReady());
  engine::Engine& e = s.eng();

  // The strip behind the HUD and the bar: opaque, from the top of the screen past the bar.
  const engine::GameObject* cover = e.find("HUD/FieldCover");
  const engine::GameObject* bar = e.find("UIUserInfo/UserInfo");
  ASSERT_TRUE(cover && bar);
  EXPECT_FLOAT_EQ(cover->getComponent<engine::Image>()->color.a, 1.f);
  const auto coverCorners = cover->getComponent<engine::RectTransform>()->worldCorners();
  const auto barCorners = bar->getComponent<engine::RectTransform>()->worldCorners();
  EXPECT_LE(coverCorners[0].y, barCorners[0].y) << "the strip reaches below the bar";
  EXPECT_GE(e.camera().worldToScreen(coverCorners[1]).y, -1.f);
  EXPECT_LE(e.camera().worldToScreen(coverCorners[1]).y, 1.f) << "it starts at the screen's top";

  // The field rose for its low rows, but not its cub over the strip's edge.
  const FieldHooks& hooks = FieldHooks::of(e);
  ASSERT_TRUE(hooks.visibleTop);
  EXPECT_FLOAT_EQ(hooks.visibleTop(), coverCorners[0].y);
  float cubY = -1e9f, lowest = 1e9f;
  for (const engine::Transform* t : s.main().Balls->children()) {
    const Ball* b = t->gameObject().getComponent<Ball>();
    if (!b || b->Destroyed()) continue;
    lowest = std::min(lowest, t->position().y);
    if (b->type() == ItemTypes::Cub) cubY = t->position().y;
  }
  ASSERT_GT(cubY, -1e9f) << "no cub on the field";
  EXPECT_LE(cubY + 0.3f, hooks.visibleTop()) << "the cub is under the HUD";
  EXPECT_GE(lowest, -2.05f) << "the lowest bubble hangs past the launcher's line";
}

}  // namespace
