#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// An RGBA picture in memory, 8 bits a channel, straight (not premultiplied) alpha, rows top-down.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // RGBA bytes, width * height * 4.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  // Source-over compositing of c onto the pixel.
  void blendPixel(int x, int y, Color c);

  bool savePng(const std::filesystem::path& file) const;
  // Empty when the file is missing or is not a picture SDL_image reads.
  static std::optional<Bitmap> loadFile(const std::filesystem::path& file);
  // A PNG or JPEG held in memory (a download); empty when it is neither, is damaged, or is wider
  // or taller than maxSide pixels. The size is read from the header before anything is unpacked,
  // so a small file that claims a giant picture costs nothing.
  static std::optional<Bitmap> decode(std::string_view bytes, int maxSide);

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
