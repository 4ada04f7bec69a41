/*
 * Holds pictures as tightly packed rows of four bytes per pixel, in RGBA order, and moves them
 * between memory, files and SDL surfaces. Pixel access outside the picture reads as clear and
 * writes nothing. Both ways of loading end in fromSurface; decode() also reads the declared size
 * first, so that an oversized picture is refused before it is unpacked, and compares it with the
 * result.
 */
#include "engine/render/Bitmap.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Adding a half rounds to the nearest: 0.5 becomes 127.5 + 0.5, stored as 128.
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// The caller must ensure that at + bytes stays inside b. The bytes 00 00 01 2C read as 300.
uint32_t bigEndian(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

struct Header {
  const char* type = nullptr;  // for SDL_image
  uint32_t width = 0, height = 0;
};

// The format and size a picture file declares, from its first bytes only.
std::optional<Header> readHeader(std::string_view b) {
  static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
  if (b.size() >= 24 && b.substr(0, 8) == kPng && b.substr(12, 4) == "IHDR") {
    // Every chunk must lie inside the file, up to the closing IEND: a chunk claiming more bytes
    // than there are would keep the decoder reading (and checksumming) nothing for a long time.
    for (size_t at = 8; at + 12 <= b.size();) {
      const uint32_t length = bigEndian(b, at, 4);
      // The 12 bytes are the chunk's length, type and checksum fields. The loop condition keeps
      // this subtraction from wrapping below zero.
      if (length > b.size() - at - 12) return std::nullopt;
      if (b.substr(at + 4, 4) == "IEND") return Header{"PNG", bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
      at += 12 + size_t(length);
    }
    return std::nullopt;
  }
  if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return std::nullopt;
  // JPEG: walk the segments up to the first frame header, which holds the size.
  for (size_t at = 2; at + 9 <= b.size();) {
    if (uint8_t(b[at]) != 0xFF) return std::nullopt;
    const uint8_t marker = uint8_t(b[at + 1]);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const uint32_t length = bigEndian(b, at + 2, 2);
    // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // coding conditions).
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // After marker, length and one precision byte comes the height and then the width, hence
    // offsets 5 and 7.
    if (frame) return Header{"JPG", bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker's, so a length of 16 moves on by 18.
    at += 2 + length;
  }
  return std::nullopt;
}

// Takes over the loaded surface and frees it even when the conversion fails.
std::optional<Bitmap> fromSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Bitmap b(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width * 4, while the bitmap has
  // no padding.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&b.bytes()[size_t(y) * size_t(rgba->w) * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return b;
}

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), bytes_(size_t(width_) * size_t(height_) * 4, 0) {}

Color Bitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const uint8_t* p = &bytes_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return Color::rgb8(p[0], p[1], p[2], p[3]);
}

void Bitmap::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &bytes_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

void Bitmap::blendPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0) return;
  Color d = pixel(x, y);
  // Source-over with straight alpha: colours are weighted by their alpha, then divided by the
  // combined one. White at alpha 0.5 over opaque black gives a = 0.5 + 0.5 = 1 and a grey of 0.5.
  float a = c.a + d.a * (1 - c.a);
  if (a <= 0) return;
  Color out{(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
            (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
  setPixel(x, y, out);
}

bool Bitmap::savePng(const std::filesystem::path& file) const {
  if (empty()) return false;
  // The surface borrows these bytes without copying, so freeing it leaves the bitmap intact.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bytes_.data()), width_, height_, 32,
                                                      width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) spdlog::error("cannot write {}: {}", file.string(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

std::optional<Bitmap> Bitmap::loadFile(const std::filesystem::path& file) {
  return fromSurface(IMG_Load(file.string().c_str()));
}

std::optional<Bitmap> Bitmap::decode(std::string_view bytes, int maxSide) {
  if (bytes.size() > size_t(INT32_MAX)) return std::nullopt;
  const std::optional<Header> h = readHeader(bytes);
  if (!h || h->width == 0 || h->height == 0 || h->width > uint32_t(maxSide) || h->height > uint32_t(maxSide))
    return std::nullopt;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!in) return std::nullopt;
  // The argument 1 makes SDL_image close the stream, even when decoding fails.
  std::optional<Bitmap> b = fromSurface(IMG_LoadTyped_RW(in, 1, h->type));
  // The header is only a claim: what was unpacked must be what it said.
  if (b && (uint32_t(b->width()) != h->width || uint32_t(b->height()) != h->height)) return std::nullopt;
  return b;
}

}  // namespace engine
