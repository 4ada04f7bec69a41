/*
 * Answers a command line about stored preferences, with results on out and messages on err. The
 * arguments are checked before the store is opened, so bad usage touches no file, and an
 * unreadable store ends the call before any lookup. A dump turns each entry into JSON text, while
 * a single value is printed plain and borrows the JSON form for finite numbers.
 */
#include "engine/PrefsCommand.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <cmath>
#include <string_view>

#include "engine/Prefs.h"

namespace engine {
namespace {

constexpr std::string_view kUsage =
    "usage: pellaro prefs dump\n"
    "       pellaro prefs get KEY\n";

// Shortest text that reads back as the same float, always with a decimal point (3.0, 1.0e+20)
// so that a reader can tell it from an integer.
std::string floatText(float f) {
  if (!std::isfinite(f)) return "null";  // JSON has no NaN or infinity
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  std::string s(buf, end);
  // to_chars gives 3 as "3", which takes ".0" at its end, but "1e+20" needs it before the
  // exponent.
  if (s.find('.') == std::string::npos) {
    const auto e = s.find('e');
    s.insert(e == std::string::npos ? s.size() : e, ".0");
  }
  return s;
}

// The replace handler turns invalid UTF-8 into the replacement character, where the default would
// throw.
std::string jsonText(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string jsonValue(const Prefs::Value& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return floatText(*f);
  return jsonText(std::get<std::string>(v));
}

std::string plainValue(const Prefs::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  // Caught before jsonValue, which would print null for all three.
  if (const float* f = std::get_if<float>(&v); f && !std::isfinite(*f))
    return std::isnan(*f) ? "nan" : (*f > 0 ? "inf" : "-inf");
  return jsonValue(v);
}

}  // namespace

int prefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                 std::ostream& out, std::ostream& err) {
  const bool dump = args.size() == 1 && args[0] == "dump";
  const bool get = args.size() == 2 && args[0] == "get";
  if (!dump && !get) {
    err << kUsage;
    return 2;
  }
  const Prefs prefs(dataDir / Prefs::defaultFileName(), Prefs::Mode::ReadOnly);
  if (!prefs.fileRead()) {
    err << "cannot read the preference store " << prefs.file().string() << "\n";
    return 1;
  }
  if (dump) {
    std::string text = "{";
    for (const auto& entry : prefs.all()) {
      // Length 1 means only the brace is there, so the first entry gets no comma.
      if (text.size() > 1) text += ',';
      text += jsonText(entry.key) + ':' + jsonValue(entry.value);
    }
    out << text << "}\n";
    return 0;
  }
  const Prefs::Value* v = prefs.find(args[1]);
  // The error comes only after rowsText has no answer either.
  if (!v) {
    if (std::optional<std::string> rows = prefs.rowsText(args[1])) {
      out << *rows << "\n";
      return 0;
    }
    err << "no key \"" << args[1] << "\" in " << prefs.file().string() << "\n";
    return 1;
  }
  out << plainValue(*v) << "\n";
  return 0;
}

}  // namespace engine
