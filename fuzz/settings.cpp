// The settings file: read or refused with a message naming the file, and the secrets never show
// in the line the program logs.
#include "core/Settings.h"
#include "fuzz/FuzzCheck.h"

namespace {

// The logged line must not depend on the secrets' values, only on whether they are set.
void checkHidden(const Settings& s) {
  Settings other = s;
  if (!other.signing_key.empty()) other.signing_key = "x";
  if (!other.push_secret.empty()) other.push_secret = "x";
  FUZZ_CHECK(s.describe() == other.describe(), s.describe());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const Settings s = Settings::parse(text, "fuzz.json");
    FUZZ_CHECK(s.connect_timeout_s >= 1 && s.connect_timeout_s <= 3600, text);
    checkHidden(s);
  } catch (const SettingsError& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("fuzz.json: ", 0) == 0, e.what());
  }
  return 0;
}
