/*
 * Builds pictures on demand and keeps them in one map by name. The first find() for a name makes
 * its Picture from a PNG or, failing that, the registered generator, and later calls return that
 * same object. The entry remembers which source was used, so letGo() can empty the bitmap and
 * pixels() can fill it again. Both act only when the Picture passed in is the very object the
 * entry owns.
 */
#include "engine/render/PictureCache.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/render/Service.h"

namespace engine {

PictureCache& PictureCache::of(Engine& engine) { return service<PictureCache>(engine); }

// A folder set before awake() wins; the default fills in only when none was given.
void PictureCache::awake() {
  if (overrideFolder_.empty()) overrideFolder_ = engine().resources().root() / "Pictures";
}

// Resetting the made picture destroys it, so pointers that find() returned for this name must not
// be used afterwards.
void PictureCache::addGenerator(std::string name, PictureInfo info, Generator generate) {
  Entry& e = entries_[std::move(name)];
  e.info = info;
  e.generate = std::move(generate);
  e.made.reset();
}

void PictureCache::add(std::string name, Bitmap pixels, PictureInfo info) {
  if (info.width <= 0) info.width = pixels.width();
  if (info.height <= 0) info.height = pixels.height();
  Entry& e = entries_[name];
  // A replacement counts on from the picture it replaces, 0 then 1 then 2, which tells holders of
  // drawn copies that the pixels differ.
  uint64_t version = e.made ? e.made->version + 1 : 0;
  e.info = info;
  // With no generator and no file behind it, the entry has nothing to remake the pixels from, and
  // letGo() therefore leaves them alone.
  e.generate = nullptr;
  e.fromFile = false;
  // Read before the move below, because the braces initialise left to right and the bitmap would
  // already be emptied when w and h are reached.
  const int w = pixels.width(), h = pixels.height();
  e.made = std::make_unique<Picture>(Picture{name, std::move(pixels), info, version, w, h});
}

bool PictureCache::contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }

std::vector<std::string> PictureCache::names() const {
  std::vector<std::string> out;
  for (auto& [name, e] : entries_) out.push_back(name);
  return out;
}

namespace {

// A name is a file name only when it stays one plain component.
bool safeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace

std::optional<Bitmap> PictureCache::fileFor(std::string_view name) const {
  if (!safeFileName(name) || overrideFolder_.empty()) return std::nullopt;
  // The error_code form keeps a file system failure from throwing; it then counts as no file.
  std::error_code ec;
  auto path = overrideFolder_ / (std::string(name) + ".png");
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  auto file = Bitmap::loadFile(path);
  if (!file) spdlog::error("picture file {} cannot be read; using the generated one", path.string());
  return file;
}

// A made picture is returned before the folder is looked at, so a PNG that appears later goes
// unnoticed while that picture is kept.
const Picture* PictureCache::find(std::string_view name) {
  auto it = entries_.find(name);
  if (it != entries_.end() && it->second.made) return it->second.made.get();

  std::optional<Bitmap> file = fileFor(name);
  if (it == entries_.end()) {
    if (!file) {
      if (reportedMissing_.insert(std::string(name)).second) spdlog::error("no picture named '{}'", name);
      return nullptr;
    }
    // A file alone is enough to create an entry; it starts from the default placement, with a
    // nominal width of 0 that skips the scaling below.
    it = entries_.emplace(std::string(name), Entry{}).first;
  }
  Entry& e = it->second;
  PictureInfo info = e.info;
  Bitmap pixels;
  e.fromFile = bool(file);
  if (file) {
    // An artist's file keeps the generated picture's world size and border proportions.
    if (info.width > 0 && info.height > 0) {
      // With a nominal width of 100, 100 pixels per unit and a left border of 10, a file 200 wide
      // gives k = 2, 200 pixels per unit and a border of 20. The world width stays 1. Only the
      // width sets k.
      float k = float(file->width()) / float(info.width);
      info.pixelsPerUnit *= k;
      info.border = {info.border.left * k, info.border.bottom * k, info.border.right * k, info.border.top * k};
    }
    info.width = file->width();
    info.height = file->height();
    pixels = std::move(*file);
  } else if (e.generate) {
    pixels = e.generate();
    if (info.width <= 0) info.width = pixels.width();
    if (info.height <= 0) info.height = pixels.height();
  }
  const int w = pixels.width(), h = pixels.height();
  e.made = std::make_unique<Picture>(Picture{std::string(name), std::move(pixels), info, 0, w, h});
  return e.made.get();
}

const Bitmap& PictureCache::pixels(const Picture& p) {
  auto it = entries_.find(p.name);
  if (!p.pixels.empty() || it == entries_.end() || it->second.made.get() != &p) return p.pixels;
  Entry& e = it->second;
  if (e.fromFile) {
    // A file whose size has changed since the picture was made is refused, since the recorded
    // width and height would no longer fit; the bitmap then stays empty.
    if (auto file = fileFor(p.name); file && file->width() == p.width && file->height() == p.height)
      e.made->pixels = std::move(*file);
  } else if (e.generate) {
    e.made->pixels = e.generate();
  }
  return p.pixels;
}

void PictureCache::letGo(const Picture& p) {
  auto it = entries_.find(p.name);
  if (it == entries_.end() || it->second.made.get() != &p) return;
  if (it->second.fromFile || it->second.generate) it->second.made->pixels = Bitmap();
}

}  // namespace engine
