#include "art/Pictures.h"

#include "art/PictureSet.h"

namespace art {

engine::PictureInfo pictureInfo(int w, int h, float ppu, engine::Border border) {
  engine::PictureInfo i;
  i.width = w;
  i.height = h;
  i.pixelsPerUnit = ppu;
  i.border = border;
  return i;
}

namespace {

std::vector<PictureDef> allPictures() {
  std::vector<PictureDef> defs;
  addBubblePictures(defs);
  addIconPictures(defs);
  addUiPictures(defs);
  addEffectPictures(defs);
  return defs;
}

}  // namespace

void registerPictures(engine::PictureCache& cache) {
  for (auto& d : allPictures()) cache.addGenerator(d.name, d.info, d.generate);
}

std::vector<std::string> pictureNames() {
  std::vector<std::string> out;
  for (auto& d : allPictures()) out.push_back(d.name);
  return out;
}

}  // namespace art
