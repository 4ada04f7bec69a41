/*
 * Drives UI widgets with synthetic pointer, text and key events and checks their state, events and
 * drawn pixels. Events are pushed to the engine's input and take effect when a headless frame is
 * stepped, so tests step before they look at a result that depends on input. Canvas positions
 * count from the centre with y up, while pointer positions are screen pixels from the top left
 * with y down. On the 720 x 1280 screen, canvas (x, y) is therefore pixel (360 + x, 640 - y).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HitTestFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/Stage.h"

using engine::Vec2;
using T = engine::PointerEvent::Type;

namespace {

// A press and a release at screen points, each seen by one frame.
void tap(engine::Engine& e, Vec2 down, Vec2 up) {
  e.input().push({T::Press, down});
  // Stepping here lets the press be handled as a state of its own before the release is queued.
  e.stepHeadless();
  e.input().push({T::Release, up});
  e.stepHeadless();
}

// A canvas with one button whose clicks are counted. Members initialise in declaration order, so
// the engine must stay ahead of the canvas and the canvas ahead of the button. The listener holds
// this object's address, so a Ui must stay where it was built.
struct Ui {
  TestEngine eng;
  engine::GameObject& canvas = engine::createCanvas(eng->activeScene(), "Canvas");
  // A 200 x 100 button centred 100 px right of and 300 px above the screen's centre.
  engine::Button& button = engine::addButton(canvas, "Button", "", {100, 300}, {200, 100}, "OK");
  int clicks = 0;
  Ui() { button.onClick.addListener([this] { ++clicks; }); }
  // The button's centre: 360 + 100 and 640 - 300. The button spans x 360 to 560, which puts
  // kOutside 40 px past its right edge.
  static constexpr Vec2 kInside{460, 340};  // screen pixels, y down
  static constexpr Vec2 kOutside{600, 340};
};

}  // namespace

TEST(RectTransform, AnchorsPivotAndCornersOnTheReferenceCanvas) {
  Ui ui;
  auto& rt = *ui.button.gameObject().getComponent<engine::RectTransform>();
  EXPECT_EQ(rt.anchoredPosition(), Vec2(100, 300));
  auto corners = rt.worldCorners();
  const auto& cam = ui.eng->camera();
  // Corner 0 is the bottom left and corner 2 the top right. With y down on screen, the bottom edge
  // has the larger value: 340 + 50 = 390 against 340 - 50 = 290.
  Vec2 bl = cam.worldToScreen(corners[0]), tr = cam.worldToScreen(corners[2]);
  EXPECT_NEAR(bl.x, 360, 0.01);
  EXPECT_NEAR(bl.y, 390, 0.01);
  EXPECT_NEAR(tr.x, 560, 0.01);
  EXPECT_NEAR(tr.y, 290, 0.01);

  // Anchored to the top-right corner with a top-right pivot, 20 px in from both edges.
  auto& corner = engine::createUiObject(ui.canvas, "Corner", {}, {80, 40});
  auto& crt = *corner.getComponent<engine::RectTransform>();
  crt.anchorMin = crt.anchorMax = crt.pivot = {1, 1};
  // The offset runs from the parent's top-right corner, pixel (720, 0), to this rectangle's own,
  // giving (700, 20). Since the pivot is the measured corner, the 80 x 40 size does not enter.
  crt.setAnchoredPosition({-20, -20});
  Vec2 topRight = cam.worldToScreen(crt.worldCorners()[2]);
  EXPECT_NEAR(topRight.x, 700, 0.01);
  EXPECT_NEAR(topRight.y, 20, 0.01);

  // Stretched over its parent with margins given by the size delta.
  auto& fillObj = engine::createUiObject(ui.canvas, "Fill");
  auto& frt = *fillObj.getComponent<engine::RectTransform>();
  frt.stretchToParent();
  frt.sizeDelta = {-40, -40};
  // For a stretched rectangle the size delta is added to the parent's size: 720 - 40 and 1280 -
  // 40.
  EXPECT_EQ(frt.size(), Vec2(680, 1240));
}

TEST(Button, ClicksOnlyForPressAndReleaseOverItWhileInteractable) {
  struct Case {
    const char* what;
    Vec2 down, up;
    bool interactable;
    int clicks;
  } cases[] = {
      {"press and release inside", Ui::kInside, Ui::kInside + Vec2{30, 10}, true, 1},
      {"release outside", Ui::kInside, Ui::kOutside, true, 0},
      {"press outside, release inside", Ui::kOutside, Ui::kInside, true, 0},
      {"disabled", Ui::kInside, Ui::kInside, false, 0},
  };
  for (const auto& c : cases) {
    // A fresh Ui for each case keeps the click count and pressed state of one from reaching the
    // next.
    Ui ui;
    int presses = 0, releases = 0;
    ui.button.onPress.addListener([&] { ++presses; });
    ui.button.onRelease.addListener([&] { ++releases; });
    ui.button.setInteractable(c.interactable);
    tap(*ui.eng, c.down, c.up);
    EXPECT_EQ(ui.clicks, c.clicks) << c.what;
    // Press and release events depend on where the press landed. A release outside still reaches
    // the button that was pressed, though it makes no click; a release over a button that was not
    // pressed gives it nothing.
    bool pressedOnIt = c.interactable && c.down == Ui::kInside;
    EXPECT_EQ(presses, pressedOnIt ? 1 : 0) << c.what;
    EXPECT_EQ(releases, pressedOnIt ? 1 : 0) << c.what;
    EXPECT_FALSE(ui.button.isPressed()) << c.what;
  }
}

TEST(Button, PressedStateTintsItsPicture) {
  Ui ui;
  auto* img = ui.button.gameObject().getComponent<engine::Image>();
  ui.eng->input().push({T::Press, Ui::kInside});
  ui.eng->stepHeadless();
  EXPECT_TRUE(ui.button.isPressed());
  EXPECT_EQ(img->drawColor(), ui.button.pressedColor);
  // Disabling a held button changes its tint without another frame, and the disabled colour wins
  // over the pressed one.
  ui.button.setInteractable(false);
  EXPECT_EQ(img->drawColor(), ui.button.disabledColor);
}

// A guidance mask over the whole screen lets touches through only inside its hole.
TEST(HitTestFilter, RefusedPointsFallThroughToWhatIsBelow) {
  Ui ui;
  // Added after the button and covering the screen, the mask gets the pointer first wherever its
  // filter accepts the point.
  auto& mask = engine::addImage(ui.canvas, "Mask", "", {0, 0}, {720, 1280}, {0, 0, 0, 0.6f});
  const auto& cam = ui.eng->camera();
  auto* buttonRect = ui.button.gameObject().getComponent<engine::RectTransform>();
  auto& filter = mask.gameObject().addComponent<engine::HitTestFilter>();
  // Returns false over the button, which is the hole. The rectangle is asked on every call, so the
  // hole follows the button's current place.
  filter.accepts = [&](Vec2 screen) { return !buttonRect->containsScreenPoint(screen, cam); };
  int maskClicks = 0;
  // Making the mask a button too turns the touches it keeps into a count.
  mask.gameObject().addComponent<engine::Button>().onClick.addListener([&] { ++maskClicks; });

  tap(*ui.eng, Ui::kInside, Ui::kInside);
  EXPECT_EQ(ui.clicks, 1);
  EXPECT_EQ(maskClicks, 0);
  tap(*ui.eng, Ui::kOutside, Ui::kOutside);
  EXPECT_EQ(ui.clicks, 1);
  EXPECT_EQ(maskClicks, 1);

  // A filter that refuses everything: the button under it is not clicked by a point it refuses
  // when the filter sits on the button itself.
  filter.accepts = [](Vec2) { return true; };
  auto& own = ui.button.gameObject().addComponent<engine::HitTestFilter>();
  own.accepts = [](Vec2) { return false; };
  // With the mask out of the way, only the button's own filter can stop the tap, and the count
  // stays at 1 from the first one.
  mask.gameObject().setActive(false);
  tap(*ui.eng, Ui::kInside, Ui::kInside);
  EXPECT_EQ(ui.clicks, 1);
}

TEST(EventSystem, AnswersWhetherThePointerIsOverUi) {
  Ui ui;
  ui.eng->input().push({T::Move, Ui::kInside});
  ui.eng->stepHeadless();
  EXPECT_TRUE(ui.eng->input().overUi());
  ui.eng->input().push({T::Move, Ui::kOutside});
  ui.eng->stepHeadless();
  EXPECT_FALSE(ui.eng->input().overUi());
  // Labels do not take the pointer; a group can switch a subtree's touches off.
  auto& label = engine::addText(ui.canvas, "Label", "hello", 30, {240, 300}, {100, 100});
  // The label is centred on pixel (600, 340), the same point as kOutside. This query answers
  // directly, without a pushed event or a frame.
  EXPECT_FALSE(engine::EventSystem::of(*ui.eng).pointerOverUi({600, 340}));
  label.raycastTarget = true;
  EXPECT_TRUE(engine::EventSystem::of(*ui.eng).pointerOverUi({600, 340}));
  // The group sits on the button's own object, so the button stops taking the pointer while the
  // label is unaffected.
  ui.button.gameObject().addComponent<engine::CanvasGroup>().blocksRaycasts = false;
  EXPECT_FALSE(engine::EventSystem::of(*ui.eng).pointerOverUi(Ui::kInside));
  // An inactive canvas takes its children out of hit testing, even a label whose raycastTarget is
  // set.
  ui.canvas.setActive(false);
  EXPECT_FALSE(engine::EventSystem::of(*ui.eng).pointerOverUi({600, 340}));
}

TEST(Button, DestroyedWhilePressedIsForgotten) {
  Ui ui;
  ui.eng->input().push({T::Press, Ui::kInside});
  ui.eng->stepHeadless();
  ui.eng->destroy(ui.button.gameObject());
  // A whole frame passes before the release arrives, so the event system meets it with the pressed
  // object already gone.
  ui.eng->stepHeadless();
  ui.eng->input().push({T::Release, Ui::kInside});
  ui.eng->stepHeadless();  // must not touch the deleted button
  EXPECT_EQ(ui.clicks, 0);
}

TEST(Toggle, ClickFlipsItAndShowsTheMark) {
  Ui ui;
  // Starts switched on; its centre (-200, 0) is pixel (160, 640), where the taps go.
  auto& t = engine::addToggle(ui.canvas, "Sound", "", "", {-200, 0}, {60, 60}, true);
  std::vector<bool> seen;
  t.onValueChanged.addListener([&](bool on) { seen.push_back(on); });
  tap(*ui.eng, {160, 640}, {160, 640});
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(t.graphic->activeSelf());
  tap(*ui.eng, {160, 640}, {160, 640});
  EXPECT_TRUE(t.isOn());
  t.setIsOn(true);  // no change, no event
  // The second argument suppresses the event, so the recorded list holds only the two taps: off,
  // then on.
  t.setIsOn(false, false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(InputField, TypingIsFilteredLimitedAndEndsWithEnter) {
  struct Case {
    engine::InputField::ContentType type;
    int limit;
    std::vector<std::string> typed;
    std::string text;
  } cases[] = {
      {engine::InputField::ContentType::Standard, 0, {"Olá ", "你好", "\n"}, "Olá 你好"},
      {engine::InputField::ContentType::Standard, 4, {"你好世界再见"}, "你好世界"},
      {engine::InputField::ContentType::EmailAddress, 0, {"a b@c@d.com", "<x>"}, "ab@cd.comx"},
      {engine::InputField::ContentType::IntegerNumber, 0, {"-12-3a4"}, "-1234"},
      {engine::InputField::ContentType::DecimalNumber, 0, {"1.5.2"}, "1.52"},
      {engine::InputField::ContentType::Standard, 0, {"ok", std::string("\xC3\x28", 2), "\xE4\xBD"}, "ok"},
  };
  // A limit of 0 means no limit, and otherwise characters are counted, not bytes: four Chinese
  // characters fit a limit of 4 though they take 12 bytes. Filters drop what does not fit and keep
  // the rest, so a second "@" or decimal point vanishes, as does a minus after the start. A text
  // event with malformed UTF-8 is refused whole: "\xC3\x28" does not even leave its "(".
  for (const auto& c : cases) {
    Ui ui;
    auto& f = engine::addInputField(ui.canvas, "Field", "", {0, -300}, {400, 60}, "type here");
    f.contentType = c.type;
    f.characterLimit = c.limit;
    std::vector<std::string> ended;
    f.onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    // The tap at the field's centre, 640 + 300 = 940, gives it focus, which the typed events need
    // to reach it.
    tap(*ui.eng, {360, 940}, {360, 940});
    ASSERT_TRUE(f.isFocused());
    auto& in = ui.eng->input();
    // Each piece is an event of its own, and one frame handles them all in order.
    for (auto& t : c.typed) in.push(engine::TextEvent{t});
    ui.eng->stepHeadless();
    EXPECT_EQ(f.text(), c.text);
    in.push(engine::KeyEvent{engine::Key::Return, true});
    ui.eng->stepHeadless();
    EXPECT_FALSE(f.isFocused());
    // One entry in the list shows that the event fires when editing ends, not for each piece
    // typed.
    EXPECT_EQ(ended, std::vector<std::string>{c.text});
  }
}

TEST(InputField, BackspaceRemovesWholeCharactersAndTypedTagsStayText) {
  Ui ui;
  auto& f = engine::addInputField(ui.canvas, "Field", "", {0, -300}, {400, 60}, "type here");
  f.activate();
  f.insertText("a<color=#FF0000>中");
  ui.eng->stepHeadless();
  // With rich text off, a typed colour tag is shown as characters instead of colouring what
  // follows.
  EXPECT_FALSE(f.textComponent->richText);
  // The last character takes three bytes in UTF-8, and one backspace must remove them together or
  // broken text would remain.
  f.backspace();
  EXPECT_EQ(f.text(), "a<color=#FF0000>");
  EXPECT_FALSE(f.placeholder->gameObject().activeSelf());
  // A press elsewhere ends the edit.
  tap(*ui.eng, {20, 20}, {20, 20});
  EXPECT_FALSE(f.isFocused());
  f.setText("");
  ui.eng->stepHeadless();
  // The placeholder returns once the field is empty and a frame has run.
  EXPECT_TRUE(f.placeholder->gameObject().activeSelf());
}

TEST(Image, FillAmountIsClampedAndNativeSizeComesFromThePicture) {
  Stage s;
  auto& canvas = engine::createCanvas(s.scene(), "Canvas");
  auto& img = engine::addImage(canvas, "Img", "white64", {}, {10, 10});
  // NaN has its own row because it fails ordinary comparisons and could slip through a simple
  // clamp; it must come out as 0.
  for (auto [in, out] : {std::pair{-0.5f, 0.f}, {0.25f, 0.25f}, {3.f, 1.f}, {NAN, 0.f}}) {
    img.setFillAmount(in);
    EXPECT_EQ(img.fillAmount(), out);
  }
  img.setNativeSize();
  // The picture measures one world unit, which is 100 canvas units.
  EXPECT_EQ(img.rectTransform().size(), Vec2(100, 100));  // 64 px at 64 px per unit
}

TEST(Image, FilledImagesDrawOnlyTheirFilledPart) {
  Stage s;
  auto& canvas = engine::createCanvas(s.scene(), "Canvas");
  // Centred on pixel (360, 340), the bar spans x 160 to 560. A quarter of 400 is 100, so the fill
  // ends at 260, between the probes at 180 and 300.
  auto& bar = engine::addImage(canvas, "Bar", "white64", {0, 300}, {400, 40}, {0, 1, 0, 1});
  bar.type = engine::Image::Type::Filled;
  bar.setFillAmount(0.25f);
  // Centred on pixel (360, 940). The probes lie 40 px off the centre both ways, well inside their
  // quadrants and the picture; the unfilled ones show the black background.
  auto& dial = engine::addImage(canvas, "Dial", "white64", {0, -300}, {200, 200}, {1, 0, 0, 1});
  dial.type = engine::Image::Type::Filled;
  dial.fillMethod = engine::Image::FillMethod::Radial360;
  dial.fillOrigin = engine::Image::RadialTop;
  dial.fillClockwise = true;
  dial.setFillAmount(0.25f);  // the quarter from twelve to three o'clock
  auto pic = s.frame();
  EXPECT_TRUE(near(pic.pixel(180, 340), {0, 1, 0, 1}));  // the left quarter of the bar
  EXPECT_TRUE(near(pic.pixel(300, 340), {0, 0, 0, 1}));
  EXPECT_TRUE(near(pic.pixel(400, 900), {1, 0, 0, 1}));  // upper right of the dial
  EXPECT_TRUE(near(pic.pixel(320, 900), {0, 0, 0, 1}));  // upper left
  EXPECT_TRUE(near(pic.pixel(400, 980), {0, 0, 0, 1}));  // lower right
}
