#pragma once
#include <string>
#include <vector>

#include "engine/render/PictureCache.h"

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

// A picture of w x h pixels placed at its centre; UI pictures use 100 pixels per unit.
engine::PictureInfo pictureInfo(int w, int h, float pixelsPerUnit = 100, engine::Border border = {});

}  // namespace art
