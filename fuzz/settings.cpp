// The settings file: read or refused with a message naming the file, and a secret never shows
// in the line the program logs.
#include "core/Settings.h"
#include "fuzz/FuzzCheck.h"

namespace {

void checkHidden(const Settings& s, const std::string& secret) {
  // Too short, or part of an address that is logged anyway: nothing to tell apart.
  if (secret.size() < 8 || s.net_url.find(secret) != std::string::npos || s.push_url.find(secret) != std::string::npos)
    return;
  FUZZ_CHECK(s.describe().find(secret) == std::string::npos, s.describe());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const Settings s = Settings::parse(text, "fuzz.json");
    FUZZ_CHECK(s.connect_timeout_s >= 1 && s.connect_timeout_s <= 3600, text);
    checkHidden(s, s.signing_key);
    checkHidden(s, s.push_secret);
  } catch (const SettingsError& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("fuzz.json: ", 0) == 0, e.what());
  }
  return 0;
}
