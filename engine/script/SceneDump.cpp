/*
 * Builds a JSON view of the persistent and active scenes and writes it in two ways:
 * writeSceneDump() makes one indented file, while ScreenDumps adds a compact line when the visible
 * labels change. Both go through dumpScenes(), which puts down the frame facts, then the fields
 * registered in DumpFields, then one entry for each live, active object. It is meant to run after
 * a frame, as the frame number it gives is that of the last one completed.
 */
#include "engine/script/SceneDump.h"

#include <cxxabi.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Service.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiReach.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// "engine::Button" → "Button"; game classes keep their own names.
std::string kindOf(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so the pointer needs free as its deleter, not
  // delete. If demangling fails, the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string s = status == 0 && name ? name.get() : mangled;
  const auto colon = s.rfind("::");
  return colon == std::string::npos ? s : s.substr(colon + 2);
}

// Keeps two decimals, so 12.3456 becomes 12.35 and tiny float differences stay out of the dump.
float rounded(float v) { return std::round(v * 100.f) / 100.f; }

nlohmann::ordered_json object(Engine& engine, const GameObject& o) {
  nlohmann::ordered_json j;
  j["path"] = scenePath(o);
  // An object for which screenRect() gives nothing has no "rect" key at all, so readers must treat
  // it as optional.
  if (auto r = screenRect(engine, o)) j["rect"] = {rounded(r->x), rounded(r->y), rounded(r->width), rounded(r->height)};
  auto& kinds = j["components"] = nlohmann::ordered_json::array();
  for (const auto& c : o.components())
    if (!c->removed()) kinds.push_back(kindOf(*c));
  if (auto* t = o.getComponent<Text>()) {
    j["text"] = t->text;
    // What measuring the label takes: its font, its own box in canvas pixels and where in the
    // box the text sits (TextAnchor, 0 upper left … 8 lower right).
    const Rect box = t->rectTransform().rect();
    j["font"] = {{"size", t->fontSize}, {"bold", t->bold}, {"wrap", t->wrap}, {"rich", t->richText},
                 {"spacing", t->lineSpacing}, {"box", {rounded(box.width), rounded(box.height)}},
                 {"align", static_cast<int>(t->alignment)}};
  }
  if (auto* s = o.getComponent<Selectable>()) {
    const UiReach reach = uiReach(engine, o);
    const bool pressable = s->isActiveAndEnabled() && s->isInteractable() && reach.reached();
    j["pressable"] = pressable;
    // The reason is the first test that fails, in this order: a disabled button that is also out
    // of reach says "disabled".
    if (!pressable)
      j["why"] = !s->isActiveAndEnabled() ? "disabled" : !s->isInteractable() ? "not interactable" : reach.describe();
  }
  return j;
}

}  // namespace

DumpFields& DumpFields::of(Engine& engine) { return service<DumpFields>(engine); }

void DumpFields::add(std::string name, Field field) {
  // A replaced field keeps its old place in the list, so the order of keys in the dump does not
  // change.
  for (auto& [n, f] : fields_)
    if (n == name) {
      f = std::move(field);
      return;
    }
  fields_.emplace_back(std::move(name), std::move(field));
}

nlohmann::ordered_json dumpScenes(Engine& engine) {
  collectCanvases(engine);  // places the canvases for the camera before anything is measured
  nlohmann::ordered_json j;
  // After five frames frameCount is 5 and the last frame run is 4.
  j["frame"] = engine.time().frameCount - 1;  // the frame that last ran, counted from 0
  j["time"] = engine.time().time;
  j["scene"] = engine.activeScene().name();
  // Assigning by key overwrites, so a field named "time" replaces the value set above, and one
  // named "objects" is itself replaced below.
  if (DumpFields* fields = findService<DumpFields>(engine))
    for (const auto& [name, field] : fields->fields()) j[name] = field();
  // ordered_json keeps its members in a vector, so adding another key to j while this reference is
  // in use could leave it dangling.
  auto& objects = j["objects"] = nlohmann::ordered_json::array();
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
    scene->forEachObject([&](GameObject& o) {
      if (!o.destroyed() && o.activeInHierarchy()) objects.push_back(object(engine, o));
    });
  return j;
}

// Must succeed before afterFrame() is called, which writes through out_ without testing the
// pointer.
bool ScreenDumps::open(const std::filesystem::path& file, std::string& error) {
  file_ = file;
  out_ = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  if (*out_) return true;
  error = "cannot write " + file.string() + ": " + std::strerror(errno);
  return false;
}

// Compares the list of path and text pairs in scene order, so a label that appears, vanishes,
// moves in the order or changes its text counts as a change. shown_ starts empty, so frames before
// the first label write nothing.
bool ScreenDumps::afterFrame(Engine& engine, std::string& error) {
  std::vector<std::pair<std::string, std::string>> shown;
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
    scene->forEachObject([&](GameObject& o) {
      if (o.destroyed() || !o.activeInHierarchy()) return;
      if (auto* t = o.getComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty())
        shown.emplace_back(scenePath(o), t->text);
    });
  if (shown == shown_) return true;
  shown_ = std::move(shown);
  *out_ << dumpScenes(engine).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  // Flushing each line keeps the file current if the run dies and reports a failed write at the
  // frame where it happened.
  if (out_->flush()) return true;
  error = "cannot write " + file_.string() + ": " + std::strerror(errno);
  return false;
}

bool writeSceneDump(Engine& engine, const std::filesystem::path& file, std::string& error) {
  // Labels may hold broken UTF-8; the replace handler puts in the replacement character where the
  // default one would throw.
  const std::string text = dumpScenes(engine).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  // Buffered text may reach the disk only at close, so the stream is closed before the last test
  // to catch a late failure.
  if (out) out.close();
  if (!out) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
