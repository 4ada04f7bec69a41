// Which parts of the picture a new drawing list changes, so a frame redraws only those.
#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"

namespace engine {
namespace {

// A scaled or turned copy is filtered over its edge pixels; a shape's edges are rasterised.
constexpr int kMargin = 2;
// Changes that cover more than this share of the picture are drawn in full.
constexpr double kMostShare = 0.6;
// How far ahead a call is looked for when the lists do not agree call for call.
constexpr std::size_t kLookAhead = 16;

// Boxes that meet become one, until none meets another.
void mergeMeeting(std::vector<PixelBox>& boxes) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (boxes[i].meets(boxes[j])) {
          boxes[i] = boxes[i].joined(boxes[j]);
          boxes.erase(boxes.begin() + std::ptrdiff_t(j));
          merged = true;
          break;
        }
  }
}

}  // namespace

PixelBox Painter::boxOf(const Call& c, const List& in) const {
  float x0, y0, x1, y1;
  if (c.geometry) {
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    for (uint32_t i = 0; i < c.vertices; ++i) {
      const Vertex& v = in.vertices[c.firstVertex + i];
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
  } else if (c.angle != 0) {
    const float cx = c.dst[0] + c.dst[2] * 0.5f, cy = c.dst[1] + c.dst[3] * 0.5f;
    const float r = 0.5f * std::hypot(c.dst[2], c.dst[3]);
    x0 = cx - r, y0 = cy - r, x1 = cx + r, y1 = cy + r;
  } else {
    x0 = c.dst[0], y0 = c.dst[1], x1 = c.dst[0] + c.dst[2], y1 = c.dst[1] + c.dst[3];
  }
  const int m = clipsExactly(c) ? 0 : kMargin;
  return PixelBox{int(std::floor(x0)) - m, int(std::floor(y0)) - m, int(std::ceil(x1)) + m, int(std::ceil(y1)) + m}
      .clipped(width_, height_);
}

bool Painter::sameCall(const Call& a, const List& la, const Call& b, const List& lb) {
  if (!a.geometry || !b.geometry) {
    if (a.geometry != b.geometry) return false;
    return a == b;
  }
  if (a.texture != b.texture || a.vertices != b.vertices || a.indices != b.indices) return false;
  return std::equal(la.vertices.begin() + a.firstVertex, la.vertices.begin() + a.firstVertex + a.vertices,
                    lb.vertices.begin() + b.firstVertex) &&
         std::equal(la.indices.begin() + a.firstIndex, la.indices.begin() + a.firstIndex + a.indices,
                    lb.indices.begin() + b.firstIndex);
}

std::vector<PixelBox> Painter::changedSinceDrawn() const {
  const PixelBox whole{0, 0, width_, height_};
  if (!drawn_.valid || !std::equal(std::begin(drawn_.background), std::end(drawn_.background),
                                   std::begin(current_.background)))
    return {whole};
  // The calls both lists hold in the same order draw the same pixels wherever nothing else
  // does; the others mark what changed. Any pairing that keeps the order will do.
  const auto& was = drawn_.calls;
  const auto& now = current_.calls;
  std::vector<PixelBox> boxes;
  auto mark = [&](const Call& c, const List& in) {
    if (PixelBox b = boxOf(c, in); !b.empty()) boxes.push_back(b);
  };
  std::size_t i = 0, j = 0;
  while (i < was.size() && j < now.size()) {
    if (sameCall(was[i], drawn_, now[j], current_)) {
      ++i, ++j;
      continue;
    }
    std::size_t k = 1;
    while (k <= kLookAhead && i + k < was.size() && !sameCall(was[i + k], drawn_, now[j], current_)) ++k;
    if (k <= kLookAhead && i + k < was.size()) {  // calls that went away
      for (std::size_t g = i; g < i + k; ++g) mark(was[g], drawn_);
      i += k;
      continue;
    }
    k = 1;
    while (k <= kLookAhead && j + k < now.size() && !sameCall(was[i], drawn_, now[j + k], current_)) ++k;
    if (k <= kLookAhead && j + k < now.size()) {  // calls that came
      for (std::size_t g = j; g < j + k; ++g) mark(now[g], current_);
      j += k;
      continue;
    }
    mark(was[i++], drawn_);
    mark(now[j++], current_);
  }
  for (; i < was.size(); ++i) mark(was[i], drawn_);
  for (; j < now.size(); ++j) mark(now[j], current_);
  if (boxes.empty()) return boxes;

  // Grow each box over the calls it would cut that clipping does not draw exactly.
  mergeMeeting(boxes);
  for (bool grown = true; grown;) {
    grown = false;
    for (const Call& c : now) {
      if (clipsExactly(c)) continue;
      const PixelBox cb = boxOf(c, current_);
      for (PixelBox& b : boxes)
        if (b.meets(cb) && !b.holds(cb)) {
          b = b.joined(cb);
          grown = true;
        }
    }
    mergeMeeting(boxes);
  }
  long long area = 0;
  for (const PixelBox& b : boxes) area += b.area();
  if (double(area) > kMostShare * double(whole.area())) return {whole};
  return boxes;
}

}  // namespace engine
