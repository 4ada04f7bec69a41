#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/render/Picture.h"

namespace engine {

class Engine;

// Pictures by name. A name is served by a PNG file "Pictures/<name>.png" under the resources
// root when there is one (an artist's drawing), else by the generator registered for it; both
// are made on first use and kept. The file keeps the generator's placement, scaled to its size.
class PictureCache : public Component {
 public:
  static PictureCache& of(Engine& engine);

  using Generator = std::function<Bitmap()>;
  // Replaces an earlier generator of the same name (and forgets a picture it made).
  void addGenerator(std::string name, PictureInfo info, Generator generate);
  // A ready picture; info.width/height are taken from the bitmap when zero.
  void add(std::string name, Bitmap pixels, PictureInfo info = {});

  bool contains(std::string_view name) const;
  // Null (and one error line per name) when no file and no generator serve the name. Its
  // pixels may have been let go (letGo); pixels() makes them again.
  const Picture* find(std::string_view name);
  // The pixels of a found picture, made again from its file or generator when they were let go.
  const Bitmap& pixels(const Picture& p);
  // Frees the pixels of a picture a texture now holds, when they can be made again (a generated
  // or file picture; a downloaded one keeps them).
  void letGo(const Picture& p);
  std::vector<std::string> names() const;

  // Where artists' files are looked up; default: the engine's resources root + "/Pictures".
  void setOverrideFolder(std::filesystem::path folder) { overrideFolder_ = std::move(folder); }

  void awake() override;

 private:
  struct Entry {
    PictureInfo info;
    Generator generate;
    std::unique_ptr<Picture> made;
    bool fromFile = false;
  };
  std::optional<Bitmap> fileFor(std::string_view name) const;
  std::map<std::string, Entry, std::less<>> entries_;
  std::set<std::string, std::less<>> reportedMissing_;
  std::filesystem::path overrideFolder_;
};

}  // namespace engine
