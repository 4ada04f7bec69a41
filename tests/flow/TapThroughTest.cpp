#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiReach.h"
#include "field/Ball.h"
#include "field/DrawLine.h"
#include "core/GameState.h"
#include "field/LevelData.h"
#include "flow/Popup.h"
#include "tests/support/PopupLaunch.h"

namespace {

using engine::Vec2;
using T = engine::PointerEvent::Type;

// The window's panel (its first child with a rectangle), or the window itself.
const engine::RectTransform& panelOf(const engine::GameObject& window) {
  if (const engine::Transform* panel = window.transform().find("Panel"))
    if (auto* r = panel->gameObject().getComponent<engine::RectTransform>()) return *r;
  return *window.getComponent<engine::RectTransform>();
}

// Screen points on the panel: its centre, just inside each edge and just outside it.
std::vector<Vec2> pointsOn(engine::Engine& e, const engine::RectTransform& panel) {
  const auto c = panel.worldCorners();
  const Vec2 bl = e.camera().worldToScreen(c[0]), tr = e.camera().worldToScreen(c[2]);
  const float left = std::min(bl.x, tr.x), right = std::max(bl.x, tr.x);
  const float top = std::min(bl.y, tr.y), bottom = std::max(bl.y, tr.y);
  const Vec2 mid{(left + right) / 2, (top + bottom) / 2};
  std::vector<Vec2> out{mid};
  for (float d : {6.f, -6.f}) {
    out.push_back({left + d, mid.y});
    out.push_back({right - d, mid.y});
    out.push_back({mid.x, top + d});
    out.push_back({mid.x, bottom - d});
  }
  return out;
}

class TapThrough : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.untilReady());
    Ball::of(s.eng()).OnShot.subscribe([this] { ++shots; });
    aim = s.eng().find("Launcher")->getComponent<DrawLine>();
    ASSERT_NE(aim, nullptr);
  }
  void press(Vec2 p) {
    s.eng().input().push({T::Press, p});
    s.frames(1);
    aimed = aimed || aim->draw;
  }
  void release(Vec2 p) {
    s.eng().input().push({T::Release, p});
    s.frames(1);
  }
  // Taps at a player's quick pace (15 a second) at one point.
  void burst(Vec2 p, int taps) {
    for (int i = 0; i < taps; ++i) {
      press(p);
      s.frames(1);
      release(p);
      s.frames(1);
    }
  }
  int moves() { return LevelData::of(s.eng()).LimitAmount(); }

  PopupLaunch s{{.level = blueCannotWin()}};
  DrawLine* aim = nullptr;
  int shots = 0;
  bool aimed = false;
};

TEST_F(TapThrough, NoTapOnOrThroughAWindowOfTheLevelFiresAShotOrAims) {
  engine::Engine& e = s.eng();
  const Vec2 centre = e.camera().worldToScreen({0, 1});
  ASSERT_TRUE(s.until([&] { return !e.input().heldByUi(); }));
  // The field takes a tap here when no window was near: the cases below can fail.
  press(centre);
  release(centre);
  ASSERT_EQ(shots, 1);
  ASSERT_TRUE(s.untilReady());
  shots = 0;
  aimed = false;

  // Every window of the level scene but those that end or leave the level as they open.
  const std::set<std::string> leaving{"MenuWin", "MenuFailed", "MenuGameOver", "MenuComplete", "PreFailedBanner",
                                      "PreWinBanner", "PrePlayBanner", "MenuPlay", "Loading"};
  std::vector<engine::FocusGroup*> all;
  for (engine::GameObject* root : e.activeScene().roots()) root->getComponentsInChildren(all, true);
  struct Case {
    std::string name;
    engine::GameObject* window;
    bool activeSelf;  // as built: a window inside a closed canvas may stand active in it
  };
  std::vector<Case> cases;
  for (engine::FocusGroup* g : all)
    if (!leaving.count(g->gameObject().name())) cases.push_back({g->gameObject().name(), &g->gameObject(), g->gameObject().activeSelf()});
  ASSERT_GE(cases.size(), 20u);
  // Shows a window with whatever holds it, as the feature that opens it does.
  std::vector<engine::GameObject*> opened;
  auto show = [&](engine::GameObject& w) {
    for (engine::Transform* t = &w.transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf()) {
        t->gameObject().setActive(true);
        opened.push_back(&t->gameObject());
      }
  };
  auto hideAll = [&] {
    for (engine::GameObject* o : opened) o->setActive(false);
    for (const Case& c : cases) c.window->setActive(c.activeSelf);
    opened.clear();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* window = c.window;
    const int before = moves();
    show(*window);
    s.frames(30);
    const std::vector<Vec2> points = pointsOn(e, panelOf(*window));
    for (std::size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE("point " + std::to_string(i));
      const Vec2 p = points[i];
      show(*window);
      s.frames(20);
      // Tapped while shown; then the finger comes down on it and it goes before the release.
      burst(p, 2);
      press(p);
      window->setActive(false);
      s.frames(1);
      release(p);
      // Taps still coming at where it was.
      burst(p, 6);
      // Closed by its own close button, with taps after it.
      show(*window);
      s.frames(20);
      if (const engine::FocusGroup* keys = window->getComponent<engine::FocusGroup>(); keys && keys->closeButton) {
        if (keys->closeButton->isActiveAndEnabled()) keys->closeButton->click();
      } else if (const Popup* popup = window->getComponent<Popup>(); popup && popup->parts.closeButton) {
        if (popup->parts.closeButton->isActiveAndEnabled()) popup->parts.closeButton->click();
      }
      hideAll();
      burst(p, 6);
      s.frames(60);  // the field is the player's again
      ASSERT_TRUE(s.untilReady()) << gameStateName(s.state());
    }
    // What the closing opened in turn (a reward's cash window) goes too.
    hideAll();
    s.frames(60);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(moves(), before);
    EXPECT_FALSE(aimed) << "a tap for the window moved the aim";
    shots = 0;
    aimed = false;
  }
}

}  // namespace
