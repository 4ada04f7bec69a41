#pragma once
#include <string>
#include <vector>

#include "art/Raster.h"
#include "engine/render/PictureCache.h"

namespace engine {
class FontCache;
}

namespace art {

struct PictureDef {
  std::string name;
  engine::PictureInfo info;
  engine::PictureCache::Generator generate;
};

// Each group of generated pictures adds its definitions here.
void addBubblePictures(std::vector<PictureDef>& out);
void addUiPictures(std::vector<PictureDef>& out);
void addIconPictures(std::vector<PictureDef>& out);
void addEffectPictures(std::vector<PictureDef>& out);
void addWorkPictures(std::vector<PictureDef>& out);
void addDailyPictures(std::vector<PictureDef>& out);
void addBonusPictures(std::vector<PictureDef>& out);
void addSocialPictures(std::vector<PictureDef>& out);
void addWalletPictures(std::vector<PictureDef>& out);
// The popups' ribbon and the lettered tip banners; the lettering needs the UI font (null: none).
void addPopupPictures(std::vector<PictureDef>& out, engine::FontCache* fonts);
// The red packets, the praise words and the top user bar.
void addPacketPictures(std::vector<PictureDef>& out, engine::FontCache* fonts);
void addBoostPictures(std::vector<PictureDef>& out, engine::FontCache* fonts);
// The newcomer packet and its tag.
void addNewcomerPictures(std::vector<PictureDef>& out, engine::FontCache* fonts);

// A round 128 x 128 badge of colour base with a symbol (a shape in its pixels) on it.
Bitmap badge(Color base, const Shape& symbol, Color symbolColor = Color::white());

// A heart of size s centred at c, and a red packet of half size `half` at c with its clasp of
// radius `clasp`: shared by the icons, the packets and the reward pictures.
float heartShape(Vec2 p, Vec2 c, float s);
void packet(Bitmap& b, Vec2 c, Vec2 half, float clasp);
void addRewardPictures(std::vector<PictureDef>& out, engine::FontCache* fonts);

// A picture of w x h pixels placed at its centre; UI pictures use 100 pixels per unit.
engine::PictureInfo pictureInfo(int w, int h, float pixelsPerUnit = 100, engine::Border border = {});

}  // namespace art
