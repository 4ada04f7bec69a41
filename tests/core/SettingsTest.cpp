#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "core/GameSettings.h"
#include "core/Settings.h"

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own directory, named after the process and the test, so files from
    // parallel runs do not mix.
    dir_ = std::filesystem::temp_directory_path() /
           ("pellaro-settings-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path write(const std::string& text) {
    auto file = dir_ / "config.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file) << text;
    return file;
  }

  // Stands in for the process environment. Called without arguments it finds nothing, which keeps
  // variables set on the developer's machine out of the results. The map is captured by value, so
  // the lookup stays valid after this call returns.
  Settings::EnvLookup env(std::map<std::string, std::string> vars = {}) {
    return [vars](const std::string& name) -> std::optional<std::string> {
      auto it = vars.find(name);
      if (it == vars.end()) return std::nullopt;
      return it->second;
    };
  }

  std::filesystem::path dir_;
};

TEST_F(SettingsFile, MissingFileGivesDefaultsWithoutSecrets) {
  // The second argument says whether the file is required: with false an absent file yields
  // defaults, with true the same path throws.
  Settings s = Settings::load(dir_ / "absent.json", false, env());
  EXPECT_EQ(s.net_url, "http://127.0.0.1:81/api/game/");
  EXPECT_EQ(s.push_url, "https://127.0.0.1/server/public/push/data");
  EXPECT_EQ(s.signing_key, "");
  EXPECT_EQ(s.push_secret, "");
  EXPECT_EQ(s.connect_timeout_s, 5);
  EXPECT_EQ(s.wallet_variant, "WalletWindowMenu2");

  EXPECT_THROW(Settings::load(dir_ / "absent.json", true, env()), SettingsError);
}

// A key the settings do not know, here "unrelated", is ignored rather than refused. An override
// replaces only its own value: the timeout stays 12 from the file because no variable given here
// touches it.
TEST_F(SettingsFile, FileValuesThenEnvironmentOverrides) {
  auto file = write(R"({"net_url": "http://10.0.0.2:8081/api/game/", "push_url": "https://p.example/push",
                        "signing_key": "ABCDEF0123456789ABCDEF0123456789",
                        "push_secret": "0123456789abcdef0123456789abcdef", "connect_timeout_s": 12,
                        "unrelated": true})");
  Settings fromFile = Settings::load(file, true, env());
  EXPECT_EQ(fromFile.net_url, "http://10.0.0.2:8081/api/game/");
  EXPECT_EQ(fromFile.push_url, "https://p.example/push");
  EXPECT_EQ(fromFile.signing_key, "ABCDEF0123456789ABCDEF0123456789");
  EXPECT_EQ(fromFile.push_secret, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(fromFile.connect_timeout_s, 12);

  Settings overridden = Settings::load(file, true,
                                       env({{"PELLARO_NET_URL", "http://127.0.0.1:9000/api/game/"},
                                            {"PELLARO_PUSH_URL", "http://127.0.0.1:9000/push"},
                                            {"PELLARO_SIGNING_KEY", "FFFF"},
                                            {"PELLARO_PUSH_SECRET", "eeee"}}));
  EXPECT_EQ(overridden.net_url, "http://127.0.0.1:9000/api/game/");
  EXPECT_EQ(overridden.push_url, "http://127.0.0.1:9000/push");
  EXPECT_EQ(overridden.signing_key, "FFFF");
  EXPECT_EQ(overridden.push_secret, "eeee");
  EXPECT_EQ(overridden.connect_timeout_s, 12);
}

TEST_F(SettingsFile, ProcessEnvironmentIsTheDefaultLookup) {
  auto file = write(R"({"push_secret": "from-file"})");
  ::setenv("PELLARO_PUSH_SECRET", "from-env", 1);
  // Without a lookup argument, load reads the real process environment, so the variable must be
  // set before this call. It is removed again right after, so that later tests in the same process
  // do not see it.
  Settings s = Settings::load(file);
  ::unsetenv("PELLARO_PUSH_SECRET");
  EXPECT_EQ(s.push_secret, "from-env");
}

// Every case must name both the file and the fault. An empty file is invalid JSON, not a missing
// file, and a timeout must be a JSON number that is whole and above zero: "5", 0 and 2.5 are all
// refused.
TEST_F(SettingsFile, BadContentIsAClearErrorThatNamesTheFileButNoSecret) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {R"({"signing_key": SECRETSECRET})", "not valid JSON"},
      {"", "not valid JSON"},
      {R"(["net_url"])", "must be a JSON object"},
      {R"({"net_url": 81})", "\"net_url\" must be a text"},
      {R"({"signing_key": 12345})", "\"signing_key\" must be a text"},
      {R"({"connect_timeout_s": "5"})", "connect_timeout_s"},
      {R"({"connect_timeout_s": 0})", "connect_timeout_s"},
      {R"({"connect_timeout_s": 2.5})", "connect_timeout_s"},
      {R"({"wallet_variant": "WalletWindowMenu3"})", "wallet_variant"},
  };
  for (const auto& c : cases) {
    // Adds the JSON text to any failure below, since all cases share one file name.
    SCOPED_TRACE(c.text);
    auto file = write(c.text);
    try {
      Settings::load(file, true, env());
      // Reached only if load returned; it records the failure and lets the remaining cases run.
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
      // The search is case-sensitive, and the message holds the path with this test's name in it.
      // "Secret" in that name does not match, but upper-case "SECRET" there would fail every case.
      EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
    }
  }
}

// Even when the file is optional, a directory at its path does not count as absent and must not
// silently give defaults.
TEST_F(SettingsFile, ADirectoryInPlaceOfTheFileIsAnError) {
  std::filesystem::create_directories(dir_ / "config.json");
  EXPECT_THROW(Settings::load(dir_ / "config.json", false, env()), SettingsError);
}

TEST(SettingsDescribe, ShowsWhetherSecretsAreSetNeverTheirValue) {
  Settings s;
  // "signing_key=unset" does not contain "signing_key=set", so the two states cannot be mistaken
  // for each other in these searches.
  EXPECT_NE(s.describe().find("signing_key=unset"), std::string::npos);
  s.signing_key = "ABCDEF0123456789ABCDEF0123456789";
  s.push_secret = "0123456789abcdef0123456789abcdef";
  std::string line = s.describe();
  EXPECT_EQ(line.find(s.signing_key), std::string::npos);
  EXPECT_EQ(line.find(s.push_secret), std::string::npos);
  EXPECT_NE(line.find("signing_key=set"), std::string::npos);
  EXPECT_NE(line.find("push_secret=set"), std::string::npos);
}

TEST(GameSettingsFromSettings, SecretsAndUrlsComeFromTheSettings) {
  GameSettings common;
  EXPECT_EQ(common.screct, "");
  EXPECT_EQ(common.NET_URL, Settings{}.net_url);

  Settings s;
  s.push_secret = "0123456789abcdef0123456789abcdef";
  s.signing_key = "ABCDEF0123456789ABCDEF0123456789";
  s.net_url = "http://127.0.0.1:7000/api/game/";
  s.connect_timeout_s = 9;
  common.applySettings(s);
  EXPECT_EQ(common.screct, s.push_secret);
  EXPECT_EQ(common.signingKey, s.signing_key);
  EXPECT_EQ(common.NET_URL, s.net_url);
  EXPECT_EQ(common.connectTimeout_s, 9);
}

TEST(GameSettingsLanguage, PortugueseWhenTheDeviceLanguageMentionsPt) {
  const std::pair<const char*, const char*> cases[] = {
      {"pt", "pt"}, {"pt-BR", "pt"}, {"zh_pt_x", "pt"}, {"en", "en"}, {"", "en"}, {"PT", "en"}};
  EXPECT_EQ(GameSettings{}.SystemLanguage(), "pt") << "before the host answers";
  GameSettings common;
  for (auto [language, expected] : cases) {
    common.language = language;
    EXPECT_EQ(common.SystemLanguage(), expected) << language;
  }
}

}  // namespace

// Inputs the fuzzer found (tests/data/fuzz/settings_*): each is refused with a clear error.
TEST(SettingsFuzzFindings, AreRefusedWithAClearError) {
  const std::pair<const char*, const char*> findings[] = {
      {"settings_number_overflow.json", "not valid JSON (a number beyond the largest there is)"},  // threw out of parse
  };
  for (auto [name, fault] : findings) {
    const std::filesystem::path file = std::filesystem::path(PELLARO_TEST_DATA) / "fuzz" / name;
    // Checked first so that a misplaced data folder is reported as such and not as a wrong error
    // message.
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    try {
      Settings::load(file, true, [](const std::string&) { return std::optional<std::string>(); });
      ADD_FAILURE() << name << " was accepted";
    } catch (const SettingsError& e) {
      // Compares the whole message, path and fault, so any added detail from the parser would fail
      // here.
      EXPECT_EQ(std::string(e.what()), file.string() + ": " + fault);
    }
  }
}
