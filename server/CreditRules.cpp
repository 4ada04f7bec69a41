/*
 * Turns a JSON rules text into checked limits on credits and cash-outs, and answers lookups from
 * them. load reads a file and hands its text to parse, which fills the amount tables before the
 * credits that name them, then the tiers and the reported bounds those tiers are checked against.
 * A fault parse detects is thrown, so a caller gets a complete rule set or none. The lookups
 * afterwards only read the finished object.
 */
#include "server/CreditRules.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

// Only a missing key yields the fallback: a key that is present with null, 3.0 or -1 throws
// instead.
int64_t count(const Json& j, const char* key, int64_t fallback = 0) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number_integer() || it->get<int64_t>() < 0)
    throw std::runtime_error(std::string("\"") + key + "\" must be a whole number, 0 or more");
  return it->get<int64_t>();
}

// Exactly five brackets are required because bracketOf picks an index from 0 to 4. A bracket may
// have equal ends, which fixes the amount.
CreditRules::Table tableOf(const std::string& name, const Json& j) {
  if (!j.is_array() || j.size() != 5) throw std::runtime_error("the table \"" + name + "\" needs five brackets");
  CreditRules::Table t{};
  for (std::size_t i = 0; i < 5; ++i) {
    const Json& b = j[i];
    if (!b.is_array() || b.size() != 2 || !b[0].is_number_integer() || !b[1].is_number_integer() ||
        b[0].get<int64_t>() < 0 || b[1].get<int64_t>() < b[0].get<int64_t>())
      throw std::runtime_error("the table \"" + name + "\" has a bracket that is not [low, high] cents");
    t[i] = {b[0].get<int64_t>(), b[1].get<int64_t>()};
  }
  return t;
}

// Each bound belongs to the bracket above it: 89999 mills gives 1 and 90000 gives 2. A negative
// balance falls in bracket 0.
std::size_t bracketOf(int64_t balanceMills) {
  // The game compares its float balance; in whole thousandths the bounds are exact.
  if (balanceMills < 80000) return 0;
  if (balanceMills < 90000) return 1;
  if (balanceMills < 95000) return 2;
  if (balanceMills < 99000) return 3;
  return 4;
}

}  // namespace

CreditRules CreditRules::parse(const std::string& text) {
  // With exceptions switched off, a syntax error yields a discarded value, which is not an object,
  // so the next check catches it too.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error("the credit rules are not a JSON object");
  CreditRules r;
  const Json tables = j.value("tables", Json::object());
  const Json credits = j.value("credits", Json::object());
  const Json tiers = j.value("tiers", Json::array());
  for (const auto& [name, t] : tables.items()) r.tables[name] = tableOf(name, t);
  for (const auto& [type, c] : credits.items()) {
    if (!c.is_object()) throw std::runtime_error("the credit \"" + type + "\" is not an object");
    Credit rule;
    const Json named = c.value("tables", Json::array());
    for (const Json& t : named) {
      // Checked here because maxMills looks the name up with at(), which would otherwise throw
      // while a credit is being judged.
      if (!t.is_string() || !r.tables.contains(t.get<std::string>()))
        throw std::runtime_error("the credit \"" + type + "\" names a table that is not there");
      rule.tables.push_back(t.get<std::string>());
    }
    // The default is 1 because this is a factor: 0 would bring a table-based maximum down to
    // nothing.
    rule.times = count(c, "times", 1);
    rule.maxMills = count(c, "max_mills");
    rule.perDay = count(c, "per_day");
    rule.videoPerDay = count(c, "video_per_day");
    rule.mostPerDay = count(c, "most_per_day");
    if (rule.tables.empty() && rule.maxMills == 0)
      throw std::runtime_error("the credit \"" + type + "\" names neither a table nor max_mills");
    r.credits[type] = std::move(rule);
  }
  for (const Json& t : tiers) {
    // The null default makes a missing key fail the same string test as a key of the wrong type.
    if (!t.is_object() || !t.value("op", Json()).is_string() || !t.value("tier", Json()).is_string())
      throw std::runtime_error("a tier rule needs \"op\" and \"tier\"");
    // The values are matched to Tier's members by position, so this order must follow the
    // declaration.
    r.tiers.push_back({t["op"].get<std::string>(), t["tier"].get<std::string>(), count(t, "check_in_days"),
                       count(t, "played_days"), count(t, "mission_points"), count(t, "work_level"),
                       t.value("short_text", std::string())});
    if ((r.tiers.back().missionPoints > 0 || r.tiers.back().workLevel > 0) && r.tiers.back().shortText.empty())
      throw std::runtime_error("the tier rule " + r.tiers.back().tier + " needs the \"short_text\" its refusal shows");
  }
  const Json reported = j.value("reported", Json::object());
  if (!reported.is_object()) throw std::runtime_error("\"reported\" is not an object");
  for (const Json& p : reported.value("mission_points_by_day", Json::array())) {
    if (!p.is_number_integer() || p.get<int64_t>() < 0)
      throw std::runtime_error("\"mission_points_by_day\" holds whole numbers, 0 or more");
    r.reported.missionPointsByDay.push_back(p.get<int64_t>());
  }
  r.reported.workLevel = count(reported, "work_level");
  // A tier that needs progress needs the bounds a report is kept within, or no report could reach it.
  for (const Tier& t : r.tiers)
    if ((t.missionPoints > 0 && r.reported.missionPointsByDay.empty()) || t.workLevel > r.reported.workLevel)
      throw std::runtime_error("the tier rule " + t.tier + " needs more than \"reported\" allows");
  r.checkInType = j.value("check_in_type", std::string());
  return r;
}

CreditRules CreditRules::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the credit rules " + file.string());
  try {
    return parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  } catch (const std::exception& e) {
    // Catches the JSON library's own exceptions as well, so each failure inside parse leaves as a
    // std::runtime_error that names the file.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

// Takes the largest upper bound among the rule's tables for the balance's bracket, then turns
// cents into mills: a bound of 250 cents with times 2 gives 250 * 10 * 2 = 5000. The fixed
// maxMills is returned as it stands, without times.
int64_t CreditRules::maxMills(const Credit& rule, int64_t balanceMills) const {
  if (rule.tables.empty()) return rule.maxMills;
  int64_t most = 0;
  for (const std::string& name : rule.tables) most = std::max(most, tables.at(name)[bracketOf(balanceMills)][1]);
  return most * 10 * rule.times;
}

// With daily points 100, 50 and 30, two played days allow 150, and three or more allow 180; zero
// days allow 0.
int64_t CreditRules::mostMissionPoints(int64_t playedDays) const {
  int64_t most = 0;
  for (std::size_t d = 0; d < reported.missionPointsByDay.size() && int64_t(d) < playedDays; ++d)
    most += reported.missionPointsByDay[d];
  return most;
}

// The first match wins, and nullptr means no rule is listed for the pair. The pointer refers into
// tiers, so it lasts only while that vector is unchanged.
const CreditRules::Tier* CreditRules::tier(const std::string& op, const std::string& tier) const {
  for (const Tier& t : tiers)
    if (t.op == op && t.tier == tier) return &t;
  return nullptr;
}
