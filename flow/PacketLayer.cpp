/*
 * Builds the red-packet layer of a level scene: the top bar with its side buttons and packet
 * counter, the praise picture, the floating packet and the FieldPackets hooks that tie them to the
 * field. buildPacketLayer runs the steps in order. Objects whose components need their parts on
 * waking are built inactive and switched on last, so wiring for a new part belongs before that
 * switch.
 */
#include "flow/PacketLayer.h"

#include <functional>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "flow/FieldPackets.h"
#include "flow/FloatingRedPackLayout.h"
#include "flow/HudKit.h"
#include "flow/PacketCounter.h"
#include "flow/Praise.h"
#include "flow/TopBar.h"
#include "flow/TopCashRises.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// The praise canvas stands one above the bar, so praise is drawn over it.
constexpr int kBarOrder = 6;     // over the level's HUD, under the popups
constexpr int kPraiseOrder = 7;
constexpr Color kGold = Color::rgb8(255, 214, 90);
// The bar's row sits left of the wallet button, between the HUD's top band and the field; its
// buttons stand in the margins either side of the field's walls.
constexpr Vec2 kRow{-110, 455};
constexpr float kLeftColumn = -334, kRightColumn = 334;
// Row 0 sits at y 380 and each further row 70 lower, so row 4 is at 100; with buttons 52 high, a
// gap of 18 remains.
constexpr float kFirstButton = 380, kButtonStep = 70, kButton = 52;

using hudKit::label;
using hudKit::picture;
using hudKit::worldAt;

// Makes one square side button; column is its x, and row counts downwards from 0.
engine::Button& barButton(GameObject& panel, const char* name, const char* icon, float column, int row,
                          std::function<void()> onClick) {
  engine::Button& b = engine::addButton(panel, name, icon, {column, kFirstButton - kButtonStep * static_cast<float>(row)},
                                        {kButton, kButton});
  b.onClick.addListener(std::move(onClick));
  return b;
}

// Adds the dot at the button's upper right corner, hidden; whoever keeps the returned object
// decides when it shows.
GameObject& redPoint(engine::Button& button) {
  GameObject& dot = picture(button.gameObject(), "RedPoint", "red_point", {20, 20}, {18, 18}).gameObject();
  dot.setActive(false);
  return dot;
}

// Registers the template for one rising cash amount. Templates belong to the engine and not to the
// scene, so a second scene build finds it there and must not register it again.
void registerTopCashItem(engine::Engine& e) {
  if (e.hasTemplate(TopCashRises::ItemTemplate)) return;
  e.registerTemplate(TopCashRises::ItemTemplate, [](GameObject& root) {
    root.addComponent<engine::RectTransform>().sizeDelta = {140, 40};
    auto& item = root.addComponent<TopCashItem>();
    item.lbCash = &label(root, "lbCash", "", 26, {0, 0}, {140, 40}, kGold);
    // The root is left inactive, so an item made from this template has to be switched on to be
    // seen.
    root.setActive(false);
  });
}

// Builds the bar and fills in TopBar's parts. It also completes two things from outside: the
// counter in packets, and the position of popoTarget.
void buildBar(engine::Scene& scene, GameObject& popoTarget, FieldPackets& packets) {
  engine::Engine& e = scene.engine();
  registerTopCashItem(e);
  GameObject& canvas = engine::createCanvas(scene, "UIUserInfo", kBarOrder);
  // Made complete before it wakes: the bar reads its parts when it is created.
  canvas.setActive(false);
  auto& bar = canvas.addComponent<TopBar>();

  GameObject& row = engine::addImage(canvas, "UserInfo", "userbar_band", kRow, {492, 52}).gameObject();
  row.getComponent<engine::Image>()->raycastTarget = false;
  bar.user_Head = &picture(row, "user_Head", "head_placeholder", {-220, 0}, {46, 46});
  bar.userName = &label(row, "userName", "", 20, {-140, 0}, {110, 40}, Color::white(), engine::TextAnchor::MiddleLeft);
  picture(row, "CashIcon", "cash", {-50, 0}, {50, 30});
  bar.cashText = &label(row, "cashText", "$0.00", 24, {30, 0}, {110, 40}, kGold, engine::TextAnchor::MiddleLeft);
  // A child of the cash text, so the rising amounts keep their place relative to it if the bar is
  // moved.
  GameObject& rises = engine::createUiObject(bar.cashText->gameObject(), "TopCashUI", {0, 10}, {140, 40});
  bar.TopCashUI = &rises.addComponent<TopCashRises>();
  bar.lbLevel = &label(row, "lbLevel", "", 20, {180, 0}, {120, 40});

  GameObject& panel = engine::createUiObject(canvas, "BottomPanel", {0, 0}, {720, 1280});
  bar.bottomPanel = &panel;
  // The handlers hold a reference to the TopBar on this canvas, which is also the parent of the
  // buttons, so it outlives neither more nor less than they do.
  engine::Button& signin = barButton(panel, "btnSignin", "icon_signin", kLeftColumn, 0, [&bar] { bar.gotoSigninWindow(); });
  bar.btnSignin = &signin.gameObject();
  bar.signin_RedPoint = &redPoint(signin);
  barButton(panel, "btnNewPlayerGift", "icon_gift", kLeftColumn, 1, [&bar] { bar.gotoNewPalyerWindow(); });
  barButton(panel, "btnLuckyWheel", "icon_wheel", kLeftColumn, 2, [&bar] { bar.gotoZhuanPan(); });
  barButton(panel, "btnBonus", "icon_bonus", kLeftColumn, 3, [&bar] { bar.gotoTimedBonus(); });
  engine::Button& quick =
      barButton(panel, "btnQuickRedPack", "icon_quick_redpack", kLeftColumn, 4, [&bar] { bar.gotoQuickRedPack(); });
  bar.rewardClick_RedPoint = &redPoint(quick);
  // Two short lines under the button, inside the screen's edge.
  bar.lbRedPack_TimeTips = &label(panel, "lbRedPack_TimeTips", "", 11, {kLeftColumn + 8, kFirstButton - 4 * kButtonStep - 46},
                                  {66, 40});
  bar.lbRedPack_TimeTips->wrap = true;

  barButton(panel, "btnWallet", "icon_wallet", kRightColumn, 0, [&bar] { bar.gotoWallatWindow(); });
  barButton(panel, "btnMiniWallet", "icon_cashout", kRightColumn, 1, [&bar] { bar.gotoMiniWallet(); });
  engine::Button& working = barButton(panel, "btnWorking", "icon_work", kRightColumn, 2, [&bar] { bar.gotoWorking(); });
  bar.btnWorking = &working.gameObject();
  barButton(panel, "btnShare", "icon_share", kRightColumn, 3, [&bar] { bar.gotoShare(); });

  // The packet counter: the bubbles fly here.
  const Vec2 counterAt{kRightColumn, kFirstButton - 4 * kButtonStep};
  auto* counter = &engine::addButton(panel, "btnPopoReward", "redpack", counterAt, {46, 60});
  auto& popo = counter->gameObject().addComponent<PacketCounter>();
  popo.PopoRewardName = "泡泡红包";
  popo.lbPopoReward = &label(counter->gameObject(), "lbPopoReward", "x0", 16, {0, -38}, {60, 20});
  // PacketCounter sits on the button's own object, so the reference lives as long as the button.
  counter->onClick.addListener([&popo] { popo.OpenRedPack(); });
  packets.counter = &popo;
  // The target is placed in world space, while the counter is laid out in canvas units, hence the
  // conversion. It is done once, with the camera as it is now: if the camera or the counter's
  // place changes later, the target has to be set again.
  popoTarget.transform().setPosition(worldAt(e.camera(), counterAt));
  canvas.setActive(true);
}

// Adds the two praise animations. Both grow from nothing, overshoot and settle at full size: the
// first peaks at 1.15, the second at 1.35, dips to 0.95 and swings from -12 through 6 to 0 as it
// goes. ScaleX and ScaleY carry the same keys, so a change to one needs the same change in the
// other or the picture distorts.
void addPraiseClips(engine::Animator& animator) {
  using C = engine::AnimationClip::Curve;
  engine::AnimationClip good, great;
  good.duration = 0.5f;
  good.key(C::ScaleX, 0, 0).key(C::ScaleX, 0.25f, 1.15f).key(C::ScaleX, 0.5f, 1);
  good.key(C::ScaleY, 0, 0).key(C::ScaleY, 0.25f, 1.15f).key(C::ScaleY, 0.5f, 1);
  great.duration = 0.6f;
  great.key(C::ScaleX, 0, 0).key(C::ScaleX, 0.25f, 1.35f).key(C::ScaleX, 0.45f, 0.95f).key(C::ScaleX, 0.6f, 1);
  great.key(C::ScaleY, 0, 0).key(C::ScaleY, 0.25f, 1.35f).key(C::ScaleY, 0.45f, 0.95f).key(C::ScaleY, 0.6f, 1);
  great.key(C::Rotation, 0, -12).key(C::Rotation, 0.3f, 6).key(C::Rotation, 0.6f, 0);
  // The states are stored under these exact strings, so code that plays them must use the same
  // spelling.
  animator.addState("GoodAni", good);
  animator.addState("perfaceAni", great);
}

// Builds the praise picture on a canvas of its own and returns it hidden.
Praise& buildPraise(engine::Scene& scene) {
  GameObject& canvas = engine::createCanvas(scene, "CanvasPraise", kPraiseOrder);
  GameObject& root = engine::createUiObject(canvas, "perfect", {0, 120}, {520, 220});
  // The animated picture is a child of the object that holds Praise, so the clips scale and turn
  // the picture and leave the root's own transform alone.
  GameObject& ani = engine::createUiObject(root, "PerfaceAni", {0, 0}, {520, 220});
  auto& image = ani.addComponent<engine::Image>("praise_good");
  image.raycastTarget = false;
  auto& animator = ani.addComponent<engine::Animator>();
  addPraiseClips(animator);
  auto& perfect = root.addComponent<Praise>();
  perfect.picture = &image;
  perfect.PerfaceAni = &animator;
  root.setActive(false);
  return perfect;
}

}  // namespace

// One set of options per engine, shared by whoever asks. buildPacketLayer reads onField just once,
// so it has to be set before the layer is built.
PacketLayerOptions& PacketLayerOptions::of(engine::Engine& engine) {
  return engine.services().get<PacketLayerOptions>();
}

// Takes the object the collected bubbles fly to; buildBar moves it onto the packet counter.
void buildPacketLayer(engine::Scene& scene, GameObject& popoTarget) {
  GameObject& hooks = scene.createObject("FieldPackets");
  // Kept inactive until target, praise and counter are all set, so FieldPackets does not wake with
  // null parts.
  hooks.setActive(false);
  auto& packets = hooks.addComponent<FieldPackets>();
  packets.target = &popoTarget.transform();
  packets.praise = &buildPraise(scene);
  buildBar(scene, popoTarget, packets);
  // With onField off only these hooks stay asleep; the bar, the praise picture and the floating
  // packet are built all the same.
  hooks.setActive(PacketLayerOptions::of(scene.engine()).onField);
  buildFloatingRedPack(scene);
}
