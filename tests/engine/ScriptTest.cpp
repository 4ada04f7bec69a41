/*
 * Tests the text scripts that drive the engine's input: reading and writing them, playing them,
 * recording a run as a script, and dumping the scene as JSON. Text goes through parse() into an
 * InputScript, and a ScriptPlayer feeds its events to an engine frame by frame. The order within a
 * frame matters: beforeFrame, then the engine's step, then afterFrame where pictures or dumps are
 * wanted. Screen gives several tests the same buttons and popup and collects the names of the
 * buttons clicked. The key tests at the end of that chain also push events straight into the
 * input, without a script.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/script/InputScript.h"
#include "engine/script/Recorder.h"
#include "engine/script/SceneDump.h"
#include "engine/script/ScriptPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/TestEngine.h"

using engine::Key;
using engine::Vec2;
using Kind = engine::ScriptEvent::Kind;

namespace {

// A script that does not parse marks the test as failed but does not stop it: the caller gets an
// empty script and goes on.
engine::InputScript parse(const std::string& text) {
  auto r = engine::parseInputScript(text);
  if (auto* e = std::get_if<engine::ScriptError>(&r)) ADD_FAILURE() << "line " << e->line << ": " << e->reason;
  return std::holds_alternative<engine::InputScript>(r) ? std::get<engine::InputScript>(r) : engine::InputScript{};
}

// Plays a script into an engine for its frames, like the app does; the player's error, if any.
std::string play(engine::Engine& e, const std::string& text, int64_t frames) {
  // The name given here is the one that starts the player's messages, as in "s.txt:1: click ...",
  // where the number is the line in the script.
  engine::ScriptPlayer player(e, parse(text), "s.txt");
  // Frames count from 0 in each call, whatever the engine has run before, so a test can play
  // several scripts on one engine. An event at frame `frames` or later is not reached.
  for (int64_t f = 0; f < frames; ++f) {
    // Input has to be queued before the step that is to see it. Either call may fail, and the
    // first failure ends the run with its message.
    if (!player.beforeFrame(f)) return player.error();
    e.stepHeadless();
    if (!player.afterFrame(f)) return player.error();
  }
  return {};
}

// Two buttons, and a popup that covers the first one; a hidden button under the canvas.
struct Screen {
  // The members are initialised in the order they are declared, and each one uses those above it:
  // the engine first, then the canvas, then the popup before its own buttons. The click listeners
  // hold `this`, so a Screen must stay where it was built.
  TestEngine eng;
  engine::GameObject& canvas = engine::createCanvas(eng->activeScene(), "Canvas");
  engine::Button& open = engine::addButton(canvas, "Open", "", {-200, 300}, {200, 100}, "Open");
  // Canvas positions count from the middle of the screen with y up, and screen pixels from the top
  // left with y down. On 720 x 1280 this centre is pixel (360 + 200, 640 - 300) = (560, 340),
  // which the recorder test looks for.
  engine::Button& free = engine::addButton(canvas, "Free", "", {200, 300}, {200, 100}, "Free");
  engine::Button& hidden = engine::addButton(canvas, "Hidden", "", {0, -300}, {200, 100}, "Hidden");
  // Spans x from -350 to -50 and y from 150 to 450 on the canvas. Open, from -300 to -100 and 250
  // to 350, lies wholly beneath it, while Free begins at x = 100 and stays clear.
  engine::GameObject& popup = engine::createUiObject(canvas, "Popup", {-200, 300}, {300, 300});
  engine::Button& yes = engine::addButton(popup, "Yes", "", {0, 60}, {200, 80}, "Yes");
  engine::Button& no = engine::addButton(popup, "No", "", {0, -60}, {200, 80}, "No");
  std::vector<std::string> clicked;
  Screen() {
    popup.addComponent<engine::Image>();  // takes the pointer over its whole rectangle
    hidden.gameObject().setActive(false);
    for (engine::Button* b : {&open, &free, &hidden, &yes, &no})
      b->onClick.addListener([this, b] { clicked.push_back(b->gameObject().name()); });
  }
};

}  // namespace

TEST(InputScript, EveryEventReadsBackAsWritten) {
  const std::string text =
      "0 down 10.5 20\n0 move -3 1280\n1 up 719 0.25\n2 tap 360 640\n3 click Canvas/Main Menu/Play\n"
      "4 key back\n4 keydown left\n5 keyup left\n6 text \"olá \\\"x\\\"\"\n7 screenshot out dir/a.png\n"
      "7 dump d.json\n8 dt 0.016666668\n8 app pause\n8 app resume\n8 app blur\n8 app focus\n8 wheel 360 640 -2.5\n9 end\n";
  engine::InputScript s = parse(text);
  std::string back;
  // Formatting gives a line without its line break, so one is added to rebuild the text exactly.
  for (const auto& e : s.events) back += engine::formatScriptEvent(e) + "\n";
  EXPECT_EQ(back, text);
  // The closing "9 end" is counted as an event, at index 17, besides setting endFrame. The size is
  // asserted because the checks below index into the list.
  ASSERT_EQ(s.events.size(), 18u);
  EXPECT_EQ(s.events[16].kind, Kind::Wheel);
  // A wheel event carries its notches in the seconds field.
  EXPECT_FLOAT_EQ(s.events[16].seconds, -2.5f);
  EXPECT_EQ(s.events[13].app, engine::AppEvent::Resume);
  EXPECT_EQ(s.events[5].key, Key::Back);
  // The text is kept unescaped, while formatting puts the JSON quotes and backslashes back.
  EXPECT_EQ(s.events[8].text, "olá \"x\"");
  EXPECT_EQ(s.events[4].text, "Canvas/Main Menu/Play");
  EXPECT_EQ(s.endFrame, 9);
}

TEST(InputScript, SettingsCommentsAndOrder) {
  engine::InputScript s = parse(
      "# a recording\n  \nset seed 18446744073709551615\nset host-video fail\nset now 2025-01-02 03:04:05\n"
      "   # indented comment\n5 tap 1 1\n2 tap 2 2\n5 key tab\n");
  // The largest value of 64 unsigned bits: reading it through a signed or floating-point type
  // would not give this number back.
  EXPECT_EQ(s.settings.seed, 18446744073709551615u);
  EXPECT_EQ(s.settings.hostVideo, "fail");
  EXPECT_EQ(s.settings.now, "2025-01-02 03:04:05");
  ASSERT_EQ(s.events.size(), 3u);
  // By frame; one frame's lines in their order.
  EXPECT_EQ(s.events[0].frame, 2);
  // The script has frames 5, 2, 5. Sorting must keep the tap ahead of the key, as they stand in
  // the text, since input order within a frame counts.
  EXPECT_EQ(s.events[1].kind, Kind::Tap);
  EXPECT_EQ(s.events[2].kind, Kind::Key);
  EXPECT_EQ(engine::formatScriptSettings(s.settings),
            "set seed 18446744073709551615\nset host-video fail\nset now 2025-01-02 03:04:05\n");
}

TEST(InputScript, TheFirstBadLineIsNamedWithItsReason) {
  // Lines count from 1. The reason is a part of the message, not the whole of it, so a case can
  // leave out the quoted value. Several cases sit just past a limit: the seed is one more than 64
  // bits hold, and 0 or 1e9 notches are numbers yet refused.
  struct Case {
    std::string text;
    int line;
    std::string reason;
  } cases[] = {
      {"0 tap 1 2\nx tap 1 2\n", 2, "\"x\" is not a frame number"},
      {"-1 tap 1 2\n", 1, "\"-1\" is not a frame number"},
      {"3\n", 1, "an event is missing"},
      {"3 jump 1 2\n", 1, "unknown event \"jump\""},
      {"3 tap 1\n", 1, "tap needs X Y"},
      {"3 tap 1 y\n", 1, "\"y\" is not a coordinate"},
      {"3 tap 1 nan\n", 1, "\"nan\" is not a coordinate"},
      {"3 tap 1 2 3\n", 1, "unexpected \"3\""},
      {"3 click\n", 1, "click needs a scene path"},
      {"3 screenshot   \n", 1, "screenshot needs a file"},
      {"3 key escape\n", 1, "unknown key \"escape\""},
      {"3 key\n", 1, "key needs a key name"},
      {"3 text hello\n", 1, "text needs one quoted JSON text"},
      {"3 text \"\"\n", 1, "text is empty"},
      {"3 dt -1\n", 1, "is not a frame time"},
      {"3 app sleep\n", 1, "unknown app event \"sleep\""},
      {"3 app\n", 1, "app needs pause, resume, focus or blur"},
      {"3 wheel 1 2\n", 1, "wheel needs X Y NOTCHES"},
      {"3 wheel 1 2 0\n", 1, "is not a number of notches"},
      {"3 wheel 1 2 1e9\n", 1, "is not a number of notches"},
      {"3 wheel 1 2 3 4\n", 1, "unexpected \"4\""},
      {"3 end\n4 end\n", 2, "a second end"},
      {"3 end\n9 tap 1 1\n", 2, "comes after the end at frame 3"},
      {"set seed -1\n", 1, "is not a whole number"},
      {"set seed 18446744073709551616\n", 1, "is not a whole number"},
      {"set host-video maybe\n", 1, "host-video must be"},
      {"set now 2025-02-30 00:00:00\n", 1, "is not a local date-time"},
      {"set now 2262-04-11 23:47:00\n", 1, "is outside what the clock holds"},
      {"set speed 3\n", 1, "unknown setting \"speed\""},
  };
  for (const auto& c : cases) {
    auto r = engine::parseInputScript(c.text);
    // Asserted before std::get, which would throw if the text had been accepted.
    ASSERT_TRUE(std::holds_alternative<engine::ScriptError>(r)) << c.text;
    const auto& e = std::get<engine::ScriptError>(r);
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.text << " gave: " << e.reason;
  }
}

TEST(ScriptPlayer, ClickTapsTheCentreOfAReachableObjectOrNamesWhyNot) {
  struct Case {
    std::string path;
    std::string error;  // empty: the click lands
  } cases[] = {
      {"Canvas/Free", ""},
      {"Canvas/Popup/No", ""},
      {"Canvas/Open", "s.txt:1: click Canvas/Open: it is covered by Canvas/Popup"},
      {"Canvas/Hidden", "s.txt:1: click Canvas/Hidden: it is not active"},
      {"Canvas/Nothing", "s.txt:1: click Canvas/Nothing: no object at that path"},
  };
  for (const auto& c : cases) {
    // A new screen for each case, so clicked holds the clicks of this path alone.
    Screen s;
    // The click comes at frame 2 and the run goes on to frame 4, which leaves time for the press
    // and release to reach the button.
    EXPECT_EQ(play(*s.eng, "2 click " + c.path + "\n", 5), c.error);
    // The listeners record the object's own name, the last part of the path: "Canvas/Popup/No"
    // gives "No".
    const std::string name = c.path.substr(c.path.rfind('/') + 1);
    EXPECT_EQ(s.clicked, c.error.empty() ? std::vector<std::string>{name} : std::vector<std::string>{}) << c.path;
  }
}

TEST(ScriptPlayer, PicturesAndDumpsAreWrittenAfterTheirFrameIntoFoldersThatExist) {
  Screen s;
  const auto dump = s.eng.dir.path() / "d.json";
  std::vector<int64_t> shots;
  engine::ScriptPlayer player(*s.eng, parse("1 dump " + dump.string() + "\n1 screenshot a.png\n3 dump " +
                                           (s.eng.dir.path() / "no" / "d.json").string() + "\n"),
                              "s.txt");
  // Takes the place of a real picture: it notes the frame and returns true, which the player takes
  // as success.
  player.screenshot = [&](const std::filesystem::path&, std::string&) {
    // The player calls this after the step, when frameCount has already moved on. After frame 1 it
    // is 2, so one is taken off.
    shots.push_back(s.eng->time().frameCount - 1);
    return true;
  };
  bool ok = true;
  for (int64_t f = 0; f < 5 && ok; ++f) {
    // Asked before the frame runs, and true for frames with a screenshot. The dump at frame 3 does
    // not count as a picture.
    EXPECT_EQ(player.picturesAfter(f), f == 1);
    ok = player.beforeFrame(f);
    s.eng->stepHeadless();
    // Keeps the first failure: afterFrame is not called once beforeFrame has failed, and the loop
    // ends. Here that happens at frame 3, whose dump goes to a folder that does not exist.
    ok = ok && player.afterFrame(f);
  }
  EXPECT_EQ(shots, std::vector<int64_t>{1});
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(dump)).at("frame"), 1);
  // The 3 is the line in the script; it happens to be the frame as well.
  EXPECT_NE(player.error().find("s.txt:3: dump: cannot write"), std::string::npos) << player.error();
  EXPECT_FALSE(std::filesystem::exists(s.eng.dir.path() / "no"));
}

TEST(Recorder, ARecordingPlaysTheSameInputAtTheSameFrames) {
  Screen s;
  const auto file = s.eng.dir.path() / "rec.txt";
  engine::ScriptSettings settings;
  settings.seed = 7;
  settings.now = "2025-01-02 03:04:05";
  std::vector<std::string> seen;  // every frame's input as the engine saw it
  int pausesSeen = 0, pausesReplayed = 0;
  // Adds the flag itself, so a pause counts one and a resume nothing.
  s.eng->appEvents().OnApplicationPause.subscribe([&](bool p) { pausesSeen += p; });
  {
    // The recorder lives in this inner block, so it is finished and gone before the file is read
    // back.
    engine::Recorder rec(*s.eng, file, settings);
    ASSERT_TRUE(rec.ok());
    engine::ScriptPlayer player(*s.eng,
                                parse("1 click Canvas/Free\n3 key return\n4 keydown left\n6 keyup left\n"
                                      "6 move 5.25 6.5\n7 text \"ab\"\n7 app pause\n8 app resume\n"),
                                "s.txt");
    for (int64_t f = 0; f < 9; ++f) {
      ASSERT_TRUE(player.beforeFrame(f));
      // Stands between the player and the step: the frame's number and length must be known before
      // the engine takes in its input. The length has to be the one passed to step(), or the
      // replay would run on other times.
      rec.beginFrame(f, f < 5 ? 1.f / 60 : 0.25f);
      s.eng->step(f < 5 ? 1.f / 60 : 0.25f);
      auto& in = s.eng->input();
      // Four digits per frame: pointer pressed, pointer released, Left held, Return pressed. Frame
      // 5, with just Left down, gives "0010".
      seen.push_back(std::to_string(in.pressedThisFrame()) + std::to_string(in.releasedThisFrame()) +
                     std::to_string(in.keyHeld(Key::Left)) + std::to_string(in.keyPressedThisFrame(Key::Return)));
    }
    ASSERT_TRUE(rec.finish(8));
  }
  std::ifstream in(file);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  engine::InputScript again = parse(text);
  EXPECT_EQ(again.settings.seed, 7u);
  EXPECT_EQ(again.settings.now, "2025-01-02 03:04:05");
  EXPECT_EQ(again.endFrame, 8);
  // The click became a press and a release at the button's centre; a tap of a key stays one line.
  EXPECT_NE(text.find("1 down 560 340\n1 up 560 340\n"), std::string::npos) << text;
  // The two lines follow each other directly, which also shows that a frame of unchanged length
  // gets no dt line of its own.
  EXPECT_NE(text.find("3 key return\n4 keydown left\n"), std::string::npos) << text;
  EXPECT_NE(text.find("0 dt 0.016666668\n"), std::string::npos) << text;
  EXPECT_NE(text.find("5 dt 0.25\n"), std::string::npos) << text;
  EXPECT_NE(text.find("7 text \"ab\"\n7 app pause\n8 app resume\n"), std::string::npos) << text;

  Screen t;
  t.eng->appEvents().OnApplicationPause.subscribe([&](bool p) { pausesReplayed += p; });
  engine::ScriptPlayer player(*t.eng, again, "rec.txt");
  std::vector<std::string> replayed;
  for (int64_t f = 0; f < 9; ++f) {
    ASSERT_TRUE(player.beforeFrame(f));
    // beforeFrame must come first, as it brings the frame's dt into force. The recording sets one
    // at frame 0 and it holds until frame 5 changes it, so there is a value to read on every frame
    // here.
    t.eng->step(*player.frameTime());
    auto& i = t.eng->input();
    replayed.push_back(std::to_string(i.pressedThisFrame()) + std::to_string(i.releasedThisFrame()) +
                       std::to_string(i.keyHeld(Key::Left)) + std::to_string(i.keyPressedThisFrame(Key::Return)));
  }
  EXPECT_EQ(replayed, seen);
  EXPECT_EQ(pausesSeen, 1);
  EXPECT_EQ(pausesReplayed, 1);
  EXPECT_EQ(t.clicked, s.clicked);
  // Compared exactly, not nearly: each dt must read back from its text as the same float, as
  // "0.016666668" does for 1.f / 60.
  EXPECT_EQ(t.eng->time().unscaledTime, s.eng->time().unscaledTime);
}

TEST(Keys, EachChangeOfAKeyIsSeenByOneWholeFrame) {
  TestEngine eng;
  auto& in = eng->input();
  // A tap within one frame, a repeat of a held key, a release of a key never pressed. Events
  // keep their order: those after a change that must wait wait with it.
  in.push(engine::KeyEvent{Key::Space, true});
  // Cannot be seen in the same frame as the press before it, so it waits for the second frame, and
  // the Left press behind it waits too.
  in.push(engine::KeyEvent{Key::Space, false});
  in.push(engine::KeyEvent{Key::Left, true});
  in.push(engine::KeyEvent{Key::Left, true});
  in.push(engine::KeyEvent{Key::Tab, false});
  std::vector<std::string> frames;
  for (int f = 0; f < 3; ++f) {
    eng->stepHeadless();
    std::string s;
    for (Key k : {Key::Space, Key::Left, Key::Tab})
      s += std::to_string(in.keyPressedThisFrame(k)) + std::to_string(in.keyHeld(k)) +
           std::to_string(in.keyReleasedThisFrame(k)) + " ";
    frames.push_back(s);
  }
  // Each group of three is pressed, held, released, for Space, Left and Tab. Frame 0 has the Space
  // press; frame 1 its release and the Left press; in frame 2 Left is still held, the repeat makes
  // no second press, and the Tab release shows nothing.
  EXPECT_EQ(frames, (std::vector<std::string>{"110 000 000 ", "001 110 000 ", "000 010 000 "}));
  for (auto [name, key] : {std::pair{"back", Key::Back}, {"return", Key::Return}, {"tab", Key::Tab}}) {
    EXPECT_EQ(engine::keyNamed(name), key);
    EXPECT_EQ(engine::keyName(key), name);
  }
}

// A component that reads the keys, as the field's aim will.
struct KeyReader : engine::Component {
  int turns = 0, fired = 0;
  // A held key counts once per frame, a press once however long the key stays down.
  void update() override {
    auto& in = engine().input();
    if (in.keyHeld(Key::Left)) --turns;
    if (in.keyHeld(Key::Right)) ++turns;
    if (in.keyPressedThisFrame(Key::Space)) ++fired;
  }
};

TEST(Keys, ComponentsReadThemInTheirUpdate) {
  TestEngine eng;
  auto& reader = eng->activeScene().createObject("Reader").addComponent<KeyReader>();
  EXPECT_EQ(play(*eng, "1 keydown left\n4 keyup left\n5 key space\n6 key right\n", 9), "");
  // Left is held in frames 1, 2 and 3 and let go at 4, which gives -3. The tap of Right is held
  // for one frame and gives +1.
  EXPECT_EQ(reader.turns, -3 + 1);
  EXPECT_EQ(reader.fired, 1);
}

TEST(FocusGroup, ReturnPressesTheTopmostPopupsFocusedButton) {
  Screen s;
  auto& group = s.popup.addComponent<engine::FocusGroup>();
  EXPECT_EQ(play(*s.eng, "1 key return\n", 3), "");
  EXPECT_EQ(s.clicked, std::vector<std::string>{"Yes"}) << "its first button, without a default";

  // The default goes before the first button, even though Yes has already answered a Return in
  // this group.
  group.defaultButton = &s.no;
  s.clicked.clear();
  play(*s.eng, "1 key return\n", 3);
  EXPECT_EQ(s.clicked, std::vector<std::string>{"No"});

  // Down moves on (wrapping) and shows the focus; a button that cannot be pressed is passed over.
  s.clicked.clear();
  // With Yes out of play, Down from No wraps to the start, passes over Yes and comes back to No,
  // so No is pressed and carries the focus tint.
  s.yes.setInteractable(false);
  play(*s.eng, "1 key down\n3 key return\n", 5);
  EXPECT_EQ(s.clicked, std::vector<std::string>{"No"});
  EXPECT_EQ(s.no.targetGraphic->stateTint, s.no.focusedColor);

  // A second popup above the first takes the keys.
  auto& top = engine::createUiObject(s.canvas, "Top", {200, 300}, {300, 300});
  top.addComponent<engine::FocusGroup>();
  // Screen listens to its own five buttons, so this one has to record its click itself. The first
  // popup stays active, and its No must not be pressed as well.
  engine::addButton(top, "Ok", "", {0, 0}, {200, 80}, "Ok").onClick.addListener([&] { s.clicked.push_back("Ok"); });
  s.clicked.clear();
  play(*s.eng, "1 key return\n", 3);
  EXPECT_EQ(s.clicked, std::vector<std::string>{"Ok"});
}

TEST(SceneDump, ListsActiveObjectsWithRectanglesTextsPressabilityAndTheGamesFields) {
  Screen s;
  int state = 3;
  // The field is a callback that reads state through a reference, so state must outlive the dumps
  // made below.
  engine::DumpFields::of(*s.eng).add("state", [&] { return nlohmann::ordered_json(state); });
  s.eng->runFrames(2);
  const auto j = engine::dumpScenes(*s.eng);
  // Frames are numbered from 0, so after two of them the last one is 1.
  EXPECT_EQ(j["frame"], 1);
  EXPECT_EQ(j["state"], 3);
  std::map<std::string, nlohmann::ordered_json> byPath;
  for (const auto& o : j["objects"]) byPath[o["path"]] = o;
  EXPECT_FALSE(byPath.count("Canvas/Hidden")) << "inactive objects are left out";
  const auto& free = byPath.at("Canvas/Free");
  // Left, top, width and height in screen pixels: the centre (560, 340) less half of 200 x 100
  // gives (460, 290).
  EXPECT_EQ(free["rect"], nlohmann::json({460, 290, 200, 100}));
  EXPECT_EQ(free["pressable"], true);
  EXPECT_NE(std::find(free["components"].begin(), free["components"].end(), "Button"), free["components"].end());
  EXPECT_EQ(byPath.at("Canvas/Free/Text")["text"], "Free");
  EXPECT_EQ(byPath.at("Canvas/Open")["pressable"], false);
  EXPECT_EQ(byPath.at("Canvas/Open")["why"], "it is covered by Canvas/Popup");
  s.free.setInteractable(false);
  // Without this flag the loop would pass unnoticed if the object were left out of the dump.
  bool seen = false;
  const auto again = engine::dumpScenes(*s.eng);
  for (const auto& o : again["objects"]) {
    if (o["path"] != "Canvas/Free") continue;
    seen = true;
    EXPECT_EQ(o["why"], "not interactable");
  }
  EXPECT_TRUE(seen);
}
