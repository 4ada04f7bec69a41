/*
 * Runs the resource loader against a small tree of real files in a temporary folder, and the
 * template registry on its own. The fixture writes the tree before each test, and the tests then
 * build a Resources on its root and look files up by relative path. Failed lookups are checked
 * twice, by the empty result and by the message that LogCapture collects. The root test also
 * changes a process-wide environment variable, which it has to put back.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::Resources;
using engine::TemplateRegistry;
namespace fs = std::filesystem;

namespace {


// GoogleTest makes a new fixture for each test, so each one gets its own TempDir and file tree,
// and changes to the files do not carry over.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() / "Levels" / "2");  // a folder that must not count as a file
    write("Levels/1.txt", "level one");
    write("Levels/2.txt", "level two");
    write("WorkSys/json/walletLevel.json", R"([{"level":1}])");
    write("both.txt", "txt wins");
    write("both.json", "{}");
    write("exact", "no ending");
    write("bom.txt", "\xEF\xBB\xBFline");
    // The stray bracket is on the third line of the text; the broken table test expects that
    // number in the log, so keep the line breaks.
    write("broken.json", "{\n  \"a\": 1,\n  \"b\": ]\n}");
    // Sits beside the root, so "../secret" would find it if the loader followed the path and added
    // .txt.
    std::ofstream(dir.path() / "secret.txt") << "outside the root";
  }
  fs::path root() const { return dir.path() / "resources"; }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root() / rel).parent_path());
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a test reads it.
    std::ofstream(root() / rel, std::ios::binary) << text;
  }
  TempDir dir;
};

}  // namespace

TEST_F(ResourcesTest, LoadsTextTryingTheEndingsInOrder) {
  Resources res(root());
  struct Case {
    const char* path;
    const char* text;
  };
  // With both.txt and both.json present, "both" must pick the .txt. A full name works too, and
  // "bom" loses its three leading marker bytes.
  for (const Case& c : {Case{"Levels/1", "level one"}, Case{"Levels/1.txt", "level one"},
                        Case{"Levels/2", "level two"}, Case{"WorkSys/json/walletLevel",
                                                            R"([{"level":1}])"},
                        Case{"both", "txt wins"}, Case{"exact", "no ending"},
                        Case{"bom", "line"}}) {
    const auto text = res.loadText(c.path);
    ASSERT_TRUE(text) << c.path;
    EXPECT_EQ(*text, c.text) << c.path;
  }
  EXPECT_EQ(res.locate("Levels/1"), root() / "Levels/1.txt");

  // Created after the successful lookups so that it collects only what the misses report.
  LogCapture log;
  EXPECT_EQ(res.loadText("Levels/3"), std::nullopt);
  EXPECT_TRUE(res.locate("Levels/3").empty());
  EXPECT_NE(log.text().find("Levels/3"), std::string::npos) << log.text();
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
  Resources res(root());
  const std::string absolute = (dir.path() / "secret.txt").string();
  // The explicit length 10 keeps the NUL and the x after it. Without it the string would end at
  // "Levels/1", which is a valid path and would load.
  for (const std::string& path : {absolute, std::string("../secret"),
                                  std::string("Levels/../../secret"), std::string(".."),
                                  std::string(""), std::string("Levels/1\0x", 10)}) {
    // A new capture per path, so one logged refusal cannot stand in for another.
    LogCapture log;
    EXPECT_EQ(res.loadText(path), std::nullopt) << path;
    EXPECT_TRUE(res.locate(path).empty()) << path;
    EXPECT_NE(log.text().find("error"), std::string::npos) << path;
  }
}

TEST_F(ResourcesTest, LoadTableParsesJsonAndNamesTheBrokenLine) {
  Resources res(root());
  const auto table = res.loadTable("WorkSys/json/walletLevel");
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)[0]["level"], 1);

  LogCapture log;
  EXPECT_EQ(res.loadTable("broken"), std::nullopt);
  EXPECT_NE(log.text().find((root() / "broken.json").string()), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("line 3"), std::string::npos) << log.text();
}

TEST_F(ResourcesTest, RootComesFromArgumentThenEnvironmentThenSourceTree) {
  const char* saved = std::getenv("PELLARO_RESOURCES");
  // Copied because the setenv and unsetenv calls below may invalidate the pointer from getenv.
  const std::string savedValue = saved ? saved : "";

  unsetenv("PELLARO_RESOURCES");
  EXPECT_EQ(Resources().root(), fs::path(PELLARO_SOURCE_RESOURCES));
  setenv("PELLARO_RESOURCES", root().c_str(), 1);
  EXPECT_EQ(Resources().root(), root());
  EXPECT_EQ(Resources().loadText("Levels/1"), "level one");
  // The variable is still set here, so this shows that the argument wins over it.
  EXPECT_EQ(Resources(dir.path()).root(), dir.path());

  // Later tests in this process see the same environment. A variable that was unset is removed
  // again instead of being left empty.
  if (saved)
    setenv("PELLARO_RESOURCES", savedValue.c_str(), 1);
  else
    unsetenv("PELLARO_RESOURCES");
}

TEST(TemplateRegistryTest, BuildersByPath) {
  TemplateRegistry<int(int)> registry;
  registry.add("Prefabs/Ball", [](int n) { return n * 2; });
  registry.add("Prefabs/Lamp", [](int n) { return n + 1; });
  ASSERT_NE(registry.find("Prefabs/Ball"), nullptr);
  EXPECT_EQ((*registry.find("Prefabs/Ball"))(21), 42);
  EXPECT_EQ(registry.find("Prefabs/Missing"), nullptr);
  EXPECT_FALSE(registry.contains("Prefabs/Missing"));

  // Adding under a known path replaces the builder: 5 now gives -5, not 10. The other entries
  // stay.
  registry.add("Prefabs/Ball", [](int n) { return -n; });
  EXPECT_EQ((*registry.find("Prefabs/Ball"))(5), -5);
  EXPECT_TRUE(registry.contains("Prefabs/Lamp"));
}
