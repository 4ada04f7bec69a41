/*
 * Turns the JSON catalogue into a list of kinds and checks it strictly on the way.
 * loadItemCatalogue() fetches the table and parseItemCatalogue() reads each entry through the
 * small field readers. A missing or null field takes its default, while a wrong type or an unknown
 * name throws, so no half-read catalogue is returned. The name tables also serve the lookups at
 * the end, which keeps both sides on the same spelling.
 */
#include "field/ItemCatalogue.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/Resources.h"

namespace {

// Finds a name in one of the tables below, matching case: "BLUE" is a colour, "blue" throws. The
// default covers only a field that is absent or null, so a misspelling cannot pass as one.
template <class E, std::size_t N>
E byName(const nlohmann::json& entry, const char* key, const std::array<std::pair<std::string_view, E>, N>& names,
         E def, const std::string& where) {
  auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return def;
  if (!it->is_string()) throw CatalogueError(where + ": \"" + key + "\" must be a name");
  const std::string text = it->get<std::string>();
  for (auto& [name, value] : names)
    if (name == text) return value;
  throw CatalogueError(where + ": \"" + key + "\" has the unknown value \"" + text + "\"");
}

// An absent text comes back empty, the same as one written as empty.
std::string text(const nlohmann::json& entry, const char* key, const std::string& where) {
  auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return {};
  if (!it->is_string()) throw CatalogueError(where + ": \"" + key + "\" must be a text");
  return it->get<std::string>();
}

int integer(const nlohmann::json& entry, const char* key, int def, const std::string& where) {
  auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return def;
  // A number with a decimal point is refused even when it is whole: 10 passes, 10.0 does not.
  if (!it->is_number_integer()) throw CatalogueError(where + ": \"" + key + "\" must be a whole number");
  return it->get<int>();
}

// The array size is written out, so a new colour needs the 9 raised as well or this will not
// compile. "none" stands for the same value that a missing colour gets.
constexpr std::array<std::pair<std::string_view, ItemColor>, 9> kColors{{{"none", ItemColor{}},
                                                                          {"BLUE", ItemColor::BLUE},
                                                                          {"GREEN", ItemColor::GREEN},
                                                                          {"RED", ItemColor::RED},
                                                                          {"VIOLET", ItemColor::VIOLET},
                                                                          {"YELLOW", ItemColor::YELLOW},
                                                                          {"ORANGE", ItemColor::ORANGE},
                                                                          {"random", ItemColor::random},
                                                                          {"Unbreakable", ItemColor::Unbreakable}}};
constexpr std::array<std::pair<std::string_view, ItemTypes>, 6> kTypes{{{"Simple", ItemTypes::Simple},
                                                                         {"Rotation", ItemTypes::Rotation},
                                                                         {"Cub", ItemTypes::Cub},
                                                                         {"Extra", ItemTypes::Extra},
                                                                         {"Breakable", ItemTypes::Breakable},
                                                                         {"redPack", ItemTypes::redPack}}};
// These names are upper case throughout, unlike the mixed case of the item types.
constexpr std::array<std::pair<std::string_view, Powerups>, 5> kPowerups{{{"NONE", Powerups::NONE},
                                                                           {"FIRE", Powerups::FIRE},
                                                                           {"GROW", Powerups::GROW},
                                                                           {"WATER", Powerups::WATER},
                                                                           {"TRIPLE", Powerups::TRIPLE}}};
constexpr std::array<std::pair<std::string_view, DecorationMode>, 3> kModes{{{"Replace", DecorationMode::Replace},
                                                                              {"Apply", DecorationMode::Apply},
                                                                              {"Behind", DecorationMode::Behind}}};

}  // namespace

std::vector<ItemKind> parseItemCatalogue(const nlohmann::json& doc, const std::string& origin) {
  auto items = doc.is_object() ? doc.find("items") : doc.end();
  // The order of the tests matters: items may be dereferenced only once it is known not to be the
  // end.
  if (!doc.is_object() || items == doc.end() || !items->is_array())
    throw CatalogueError(origin + ": expected an object with an \"items\" list");
  if (items->size() < 2) throw CatalogueError(origin + ": the catalogue needs the empty entry 0 and at least one kind");
  std::vector<ItemKind> out;
  out.reserve(items->size());
  for (std::size_t i = 0; i < items->size(); ++i) {
    const auto& e = (*items)[i];
    // Put in front of each error of this entry, as in: origin: item 3: "color" has the unknown
    // value "PINK".
    const std::string where = origin + ": item " + std::to_string(i);
    if (!e.is_object()) throw CatalogueError(where + " must be an object");
    ItemKind k;
    // The position in the list is the kind's identity, so inserting or moving entries renumbers
    // the later ones, and references by number have to follow.
    k.index = static_cast<int>(i);
    k.sprite = text(e, "sprite", where);
    k.color = byName(e, "color", kColors, ItemColor{}, where);
    k.itemType = byName(e, "itemType", kTypes, ItemTypes::Simple, where);
    k.powerUp = byName(e, "powerUp", kPowerups, Powerups::NONE, where);
    k.decoration = text(e, "decoration", where);
    k.decorationMode = byName(e, "decorationMode", kModes, DecorationMode::Apply, where);
    k.popEffect = text(e, "popEffect", where);
    k.appearBallAfterDestroyNum = integer(e, "appearBallAfterDestroyNum", 0, where);
    // A kind that gives no points must say 0, because leaving the score out means 10.
    k.score = integer(e, "score", 10, where);
    // Checked against the whole list and not the part read so far, so an entry may refer to a
    // later one. With 12 entries, 11 is accepted and 12 throws.
    if (k.appearBallAfterDestroyNum >= static_cast<int>(items->size()))
      throw CatalogueError(where + ": \"appearBallAfterDestroyNum\" " + std::to_string(k.appearBallAfterDestroyNum) +
                           " is not a catalogue entry");
    out.push_back(std::move(k));
  }
  return out;
}

std::vector<ItemKind> loadItemCatalogue(const engine::Resources& resources, const std::string& path) {
  auto doc = resources.loadTable(path);
  // A missing file and broken JSON both arrive here as an empty result, so the message names both
  // and adds the folder searched.
  if (!doc) throw CatalogueError("bubble catalogue \"" + path + "\" is missing or not valid JSON (under " +
                                 resources.root().string() + ")");
  // The located path serves as the origin, so errors inside an entry point to the actual file.
  return parseItemCatalogue(*doc, resources.locate(path).string());
}

namespace {
// The lenient counterpart of byName(): an unknown name gives an empty result instead of an error,
// and the caller decides what that means.
template <class E, std::size_t N>
std::optional<E> lookUp(std::string_view name, const std::array<std::pair<std::string_view, E>, N>& names) {
  for (auto& [n, value] : names)
    if (n == name) return value;
  return std::nullopt;
}
}  // namespace

// "none" is a known name and yields a value, so an empty result means only that the name is not in
// the table.
std::optional<ItemColor> colorNamed(std::string_view name) { return lookUp(name, kColors); }
std::optional<Powerups> powerupNamed(std::string_view name) { return lookUp(name, kPowerups); }
