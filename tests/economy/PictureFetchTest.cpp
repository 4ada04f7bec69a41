/*
 * Downloads pictures from a small loopback server and checks what the fetcher reports, what it
 * caches and what the pages show. A request goes from GetImage to the server, and its result
 * returns through a callback while the game runs frames, so the tests wait with runUntil instead
 * of reading a result at once. The server's stalled link keeps a download open for as long as a
 * test needs it. Picture bytes are made in a scratch folder, apart from the game's data folder,
 * where the cache files are looked for.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "economy/PictureFetch.h"
#include "engine/Digest.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PictureCache.h"
#include "tests/support/ShareLaunch.h"
#include "tests/support/TempDir.h"

// Pictures from the network: a good one is shown and cached, a bad or huge one shows the
// placeholder, an unreachable one leaves what was shown; a page never waits for them.
namespace {

// A loopback server of pictures by path.
class PictureServer {
 public:
  PictureServer() {
    // The bytes are read when a request comes, not when the handler is set, so setPng has to be
    // called before the first request.
    server_.Get("/good.png", [this](const httplib::Request&, httplib::Response& res) {
      ++goodRequests_;
      res.set_content(png_, "image/png");
    });
    server_.Get("/text.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("not a picture", "image/png"); });
    // A good picture followed by 3 << 20 = 3145728 zero bytes: its beginning is fine and its size
    // is what gets it refused.
    server_.Get("/huge.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(png_ + std::string(3u << 20, '\0'), "image/png");
    });
    server_.Get("/giant.png", [](const httplib::Request&, httplib::Response& res) {
      // A valid signature and header claiming 60000 x 60000 pixels, and nothing behind it.
      std::string h = "\x89PNG\r\n\x1a\n";
      // The length is passed explicitly because the bytes contain zeros; without it the string
      // would end at the first one.
      h += std::string("\0\0\0\x0dIHDR", 8);
      h += std::string("\0\0\xea\x60\0\0\xea\x60\x08\x06\0\0\0", 13);
      res.set_content(h, "image/png");
    });
    server_.Get("/lying.png", [](const httplib::Request&, httplib::Response& res) {
      // An 8 x 6 header, then a chunk claiming 1.6 GB: refused before the decoder reads it.
      std::string h = "\x89PNG\r\n\x1a\n";
      h += std::string("\0\0\0\x0dIHDR\0\0\0\x08\0\0\0\x06\x08\x02\0\0\0\x71\x67\x48\xac", 25);
      h += std::string("\x61\x20\0\0gAMA\0\0\x01\0", 12);
      res.set_content(h, "image/png");
    });
    server_.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Answers only once released: a download that is still on its way.
    server_.Get("/stall.png", [this](const httplib::Request&, httplib::Response& res) {
      // Marks the request as arrived, then sleeps until release. Waiting gives up the mutex, so
      // the test's thread can take it to look at one flag or set the other.
      std::unique_lock lock(stallMutex_);
      stallCalled_ = true;
      stall_.notify_all();
      stall_.wait(lock, [this] { return released_; });
      res.set_content(png_, "image/png");
    });
    // The port is bound before the thread starts, so url() has its number. The constructor then
    // returns only once the server is running, and no test can ask too early.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~PictureServer() {
    // Release comes first: a handler still waiting in the stalled link would keep the server's
    // thread from ending, and join would never return.
    release();
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void setPng(std::string bytes) { png_ = std::move(bytes); }
  int goodRequests() const { return goodRequests_; }
  void waitForStalledRequest() {
    // Returns at once if the request has already come, since the flag stays set after the first
    // one.
    std::unique_lock lock(stallMutex_);
    stall_.wait(lock, [this] { return stallCalled_; });
  }
  void release() {
    std::lock_guard lock(stallMutex_);
    // Stays true, so later requests for the stalled link are answered without waiting.
    released_ = true;
    stall_.notify_all();
  }

 private:
  std::mutex stallMutex_;
  // Serves both waits, for the request's arrival and for the release. Each waiter checks its own
  // flag, and notify_all makes sure the right one wakes.
  std::condition_variable stall_;
  bool stallCalled_ = false, released_ = false;
  // Atomic because the server's threads count while the test's thread reads.
  std::atomic<int> goodRequests_{0};
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::string png_;
};

// An 8 x 6 picture in one color, written to a file and read back because savePng writes only
// there. The tests later recognise it by its size and by the color of a pixel.
std::string pngBytes(const TempDir& dir) {
  engine::Bitmap b(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) b.setPixel(x, y, engine::Color::rgb8(200, 40, 40));
  const auto file = dir.path() / "red.png";
  EXPECT_TRUE(b.savePng(file));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PictureFetch, EachOutcomeOfADownloadAndTheCacheFile) {
  TempDir data, scratch;
  PictureServer pictures;
  pictures.setPng(pngBytes(scratch));
  ShareLaunch game(data.path(), nullptr);
  PictureFetch& fetch = PictureFetch::of(game.eng());
  struct Case {
    std::string url;
    PictureFetch::Outcome outcome;
  };
  // NotAPicture covers contents that are refused and also links that are not http, such as file
  // and ftp. Unreachable covers an error status and a closed port.
  const Case cases[] = {
      {pictures.url("/good.png"), PictureFetch::Outcome::Ready},
      {pictures.url("/text.png"), PictureFetch::Outcome::NotAPicture},
      {pictures.url("/huge.png"), PictureFetch::Outcome::NotAPicture},
      {pictures.url("/giant.png"), PictureFetch::Outcome::NotAPicture},
      {pictures.url("/lying.png"), PictureFetch::Outcome::NotAPicture},
      {pictures.url("/missing.png"), PictureFetch::Outcome::Unreachable},
      {"file:///etc/passwd", PictureFetch::Outcome::NotAPicture},
      {"ftp://127.0.0.1/x.png", PictureFetch::Outcome::NotAPicture},
      {"http://127.0.0.1:1/closed.png", PictureFetch::Outcome::Unreachable},
  };
  for (const Case& c : cases) {
    std::optional<PictureFetch::Result> got;
    fetch.GetImage(c.url, [&](const PictureFetch::Result& r) { got = r; });
    // Even a link refused for its scheme answers later, so a caller can finish its own setup
    // before the callback runs.
    EXPECT_FALSE(got) << "never inside the call: " << c.url;
    ASSERT_TRUE(game.runUntil([&] { return got.has_value(); })) << c.url;
    EXPECT_EQ(got->outcome, c.outcome) << c.url;
    const auto file = PictureFetch::cacheFile(data.path(), c.url);
    // Only a good picture leaves a file; a refused one must not, or it could be taken for a cached
    // picture later.
    EXPECT_EQ(std::filesystem::exists(file), c.outcome == PictureFetch::Outcome::Ready) << c.url;
    if (c.outcome != PictureFetch::Outcome::Ready) continue;
    // The name comes from the link, not from the contents, so the file can be found again before
    // anything is downloaded.
    EXPECT_EQ(file.filename().string(), engine::md5Hex(c.url) + ".png");
    EXPECT_EQ(file.parent_path(), data.path() / "Quillfen/Resources/png/DownloadPng");
    const engine::Picture* p = engine::PictureCache::of(game.eng()).find(got->picture);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pixels.width(), 8);
    // A pixel's color shows that the picture was really decoded, which its size alone would not.
    EXPECT_EQ(p->pixels.pixel(3, 3), engine::Color::rgb8(200, 40, 40));
  }
}

// The game closing while a picture is on its way: the download stops, the fetcher's thread
// ends with the engine, and no callback runs on what is gone.
TEST(PictureFetch, ClosingTheGameStopsADownloadOnItsWay) {
  TempDir data, scratch;
  PictureServer pictures;
  pictures.setPng(pngBytes(scratch));
  // Declared outside the block, as the callback refers to it and it has to outlive the game.
  bool called = false;
  {
    ShareLaunch game(data.path(), nullptr);
    PictureFetch::of(game.eng()).GetImage(pictures.url("/stall.png"), [&](const PictureFetch::Result&) { called = true; });
    // Without this the game might close before the download has reached the server, and nothing
    // would be on its way.
    pictures.waitForStalledRequest();
    // The block ends with the link still held back, so the engine has to stop the download itself;
    // if it waited for the answer, the test would hang here.
    game.run(2);
  }
  EXPECT_FALSE(called);
  EXPECT_FALSE(std::filesystem::exists(PictureFetch::cacheFile(data.path(), pictures.url("/stall.png"))));
}

TEST(PictureFetch, APushListWithBadPicturesShowsThePlaceholderAndKeepsTheRest) {
  TempDir data, scratch;
  PictureServer pictures;
  pictures.setPng(pngBytes(scratch));
  ServerProcess server;
  ASSERT_EQ(server.admin({"push", "add", "--name", "Alpha", "--big-icon", pictures.url("/good.png"), "--icon",
                          pictures.url("/good.png"), "--download", "https://example.org/a.apk"})
                .exitCode,
            0);
  ASSERT_EQ(server.admin({"push", "add", "--name", "Beta", "--big-icon", pictures.url("/huge.png"), "--icon",
                          pictures.url("/missing.png")})
                .exitCode,
            0);
  ShareLaunch game(data.path(), &server);
  game.settle();
  game.tap("CanvasShare/Icons/btnNeiDao");
  const std::string panel = "CanvasShareWindows/ShareWindows/neiDaoWindow/Panel/";
  // The sprite name follows from the link, so the expected name is known without fetching the
  // picture.
  const std::string good = PictureFetch::pictureName(pictures.url("/good.png"));
  ASSERT_TRUE(game.runUntil([&] {
    return game.sprite(panel + "miniIcon") == good && game.sprite(panel + "BigFrame/bigIcon") == good;
  }));
  EXPECT_EQ(game.text(panel + "lbTitle"), "Alpha");
  // Beta's big picture is too large: the placeholder. Its small one cannot be fetched: Alpha's stays.
  game.tap(panel + "btnRight");
  ASSERT_TRUE(game.runUntil([&] { return game.sprite(panel + "BigFrame/bigIcon") == "net_placeholder"; }));
  // The small picture's failure changes nothing on screen, so there is no condition to wait for;
  // the game is left to settle before the old sprite is checked.
  game.settle();
  EXPECT_EQ(game.sprite(panel + "miniIcon"), good);
  EXPECT_EQ(game.text(panel + "lbTitle"), "Beta");
}

TEST(PictureFetch, FriendsHeadsComeWithoutHoldingUpTheListAndAgainEachTimeItIsFilled) {
  TempDir data, scratch;
  PictureServer pictures;
  pictures.setPng(pngBytes(scratch));
  ServerProcess server;
  // The first friend's link gives a good head and the second one's gives text, so each list shows
  // both outcomes side by side.
  for (const auto& [uuid, path] : {std::pair{"f1", "/good.png"}, std::pair{"f2", "/text.png"}})
    ASSERT_EQ(server.admin({"invite", "set", "--openid", "o1", "--uuid", uuid, "--status", "2", "--headurl",
                            pictures.url(path)})
                  .exitCode,
              0);
  ShareLaunch game(data.path(), &server, {loggedInAs("o1")});
  const std::string news = "CanvasShareWindows/ShareWindows/newsWindow/Panel/List/share_listItem";
  const std::string good = PictureFetch::pictureName(pictures.url("/good.png"));
  ASSERT_TRUE(game.runUntil([&] { return game.sprite(news + "0/imgHead") == good; }));
  ASSERT_TRUE(game.runUntil([&] { return game.sprite(news + "1/imgHead") == "net_placeholder"; }));
  game.tap("CanvasShareWindows/ShareWindows/newsWindow/Panel/btnClose");
  // The second visit fills the list anew, and the heads must appear again though they were already
  // fetched.
  for (int visit = 0; visit < 2; ++visit) {
    game.tap("UIUserInfo/BottomPanel/btnShare");
    game.tap("CanvasShareWindows/ShareWindows/MainWindow/Panel/btnList");
    const std::string list = "CanvasShareWindows/ShareWindows/listWindow/Panel/List/share_listItem";
    // The rows are waited for first and the heads after them, as a row appears with or without its
    // picture.
    ASSERT_TRUE(game.runUntil([&] { return game.shown(list + "1"); })) << visit;
    ASSERT_TRUE(game.runUntil([&] { return game.sprite(list + "0/imgHead") == good; })) << visit;
    ASSERT_TRUE(game.runUntil([&] { return game.sprite(list + "1/imgHead") == "net_placeholder"; })) << visit;
    game.tap("CanvasShareWindows/ShareWindows/listWindow/Panel/btnClose");
    game.tap("CanvasShareWindows/ShareWindows/MainWindow/Panel/btnClose");
  }
}

// A link that hangs holds up no picture behind it and is given up at the stall limit; a picture
// shown once is shown again from the engine's pictures, and after a restart from its cache
// file, without a download.
TEST(PictureFetch, AHangingLinkHoldsUpNoOtherAndAShownPictureComesFromTheCache) {
  TempDir data, scratch;
  PictureServer pictures;
  pictures.setPng(pngBytes(scratch));
  const std::string good = pictures.url("/good.png");
  {
    ShareLaunch game(data.path(), nullptr);
    PictureFetch& fetch = PictureFetch::of(game.eng());
    // One second in place of the usual limit keeps the test short. It is set before the first
    // request, which is the one that has to run into it.
    fetch.stall_ms = 1000;
    std::optional<PictureFetch::Result> hung, first, again;
    const auto start = std::chrono::steady_clock::now();
    fetch.GetImage(pictures.url("/stall.png"), [&](const PictureFetch::Result& r) { hung = r; });
    // Makes sure the link is really hanging before the good picture is asked for; otherwise the
    // good one might simply have come first.
    pictures.waitForStalledRequest();
    fetch.GetImage(good, [&](const PictureFetch::Result& r) { first = r; });
    ASSERT_TRUE(game.runUntil([&] { return first.has_value(); }));
    EXPECT_FALSE(hung) << "the good picture came while the other link hangs";
    EXPECT_EQ(first->outcome, PictureFetch::Outcome::Ready);
    ASSERT_TRUE(game.runUntil([&] { return hung.has_value(); }));
    EXPECT_EQ(hung->outcome, PictureFetch::Outcome::Unreachable);
    // The limit is one second; five leave room for a slow machine and still show that the wait was
    // cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "given up at the stall limit";

    fetch.GetImage(good, [&](const PictureFetch::Result& r) { again = r; });
    EXPECT_FALSE(again) << "never inside the call";
    ASSERT_TRUE(game.runUntil([&] { return again.has_value(); }));
    EXPECT_EQ(again->outcome, PictureFetch::Outcome::Ready);
    EXPECT_EQ(again->picture, first->picture);
    // Both requests were Ready with one download between them, so the second came from the
    // pictures already loaded.
    EXPECT_EQ(pictures.goodRequests(), 1);
  }
  // Lets the handler finish, now that the game that asked for this link is gone.
  pictures.release();
  // A new engine on the same data folder: only the cache file can carry the picture over from the
  // first game.
  ShareLaunch next(data.path(), nullptr);
  std::optional<PictureFetch::Result> cached;
  PictureFetch::of(next.eng()).GetImage(good, [&](const PictureFetch::Result& r) { cached = r; });
  ASSERT_TRUE(next.runUntil([&] { return cached.has_value(); }));
  EXPECT_EQ(cached->outcome, PictureFetch::Outcome::Ready);
  EXPECT_EQ(pictures.goodRequests(), 1) << "read from the cache file";
  const engine::Picture* p = engine::PictureCache::of(next.eng()).find(cached->picture);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->pixels.pixel(3, 3), engine::Color::rgb8(200, 40, 40));
}
