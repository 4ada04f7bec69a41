/*
 * Runs the gallery command twice and checks that the screenshots have the expected size and are
 * the same byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/render/Bitmap.h"
#include "tests/support/TempDir.h"

namespace {

std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers the raw value of std::system, fit for comparing with 0: on Linux an exit status of 2
// comes back as 512.
int pellaro(const std::string& args) {
  std::string cmd = std::string(PELLARO_BIN_DIR) + "/pellaro " + args + " > /dev/null 2>&1";
  return std::system(cmd.c_str());
}

}  // namespace

TEST(Command, GalleryScreenshotIsTheSameEveryRun) {
  TempDir dir;
  const auto a = dir.path() / "a.png", b = dir.path() / "b.png";
  const std::string data = " --data-dir " + (dir.path() / "data").string();
  ASSERT_EQ(pellaro("gallery --frames 2 --screenshot " + a.string() + data), 0);
  // The data folder is the same as before, so what the first run left there must not change the
  // picture.
  ASSERT_EQ(pellaro("gallery --frames 2 --screenshot " + b.string() + data), 0);
  auto pic = engine::Bitmap::loadFile(a);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width(), 720);
  EXPECT_EQ(pic->height(), 1280);
  EXPECT_EQ(fileBytes(a), fileBytes(b));
}
