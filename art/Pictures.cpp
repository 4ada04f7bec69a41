/*
 * Gathers the definitions of all the picture groups into one list, which registerPictures hands to
 * the cache as generators and pictureNames reduces to names. Both go through the groups in the
 * same order.
 */
#include "art/Pictures.h"

#include "art/PictureSet.h"
#include "engine/Engine.h"
#include "engine/ui/FontCache.h"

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

std::vector<PictureDef> allPictures(engine::FontCache* fonts) {
  std::vector<PictureDef> defs;
  addBubblePictures(defs);
  addIconPictures(defs);
  addUiPictures(defs);
  addWorkPictures(defs);
  addDailyPictures(defs);
  addBonusPictures(defs);
  addSocialPictures(defs);
  addWalletPictures(defs);
  addPopupPictures(defs, fonts);
  addEffectPictures(defs);
  addPacketPictures(defs, fonts);
  addBoostPictures(defs, fonts);
  addRewardPictures(defs, fonts);
  addNewcomerPictures(defs, fonts);
  return defs;
}

}  // namespace

void registerPictures(engine::PictureCache& cache) {
  for (auto& d : allPictures(&engine::FontCache::of(cache.engine()))) cache.addGenerator(d.name, d.info, d.generate);
}

std::vector<std::string> pictureNames() {
  std::vector<std::string> out;
  // Only the names are read and no generator is called from here, so no font cache is needed.
  for (auto& d : allPictures(nullptr)) out.push_back(d.name);
  return out;
}

}  // namespace art
