/*
 * Pictures are painted from distances: fill asks a Shape how far each pixel centre lies from the
 * edge, turns that into coverage, multiplies it into the alpha the Paint returns and blends the
 * result. The other functions supply colours and distances, with min and max joining shapes. The
 * ball painters stack several fills and finish with gloss, so the order of the calls is the order
 * of the layers.
 */
#include "art/Raster.h"

#include <algorithm>
#include <cmath>

namespace art {

Color rgb(int r, int g, int b, int a) { return Color::rgb8(r, g, b, a); }

Color mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color lighten(Color c, float t) { return mix(c, Color{1, 1, 1, c.a}, t); }
Color darken(Color c, float t) { return mix(c, Color{0, 0, 0, c.a}, t); }
Color alpha(Color c, float a) { return {c.r, c.g, c.b, std::clamp(a, 0.f, 1.f)}; }

Color hue(float h, float s, float v) {
  h = h - std::floor(h);
  float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.f, 1.f);
  float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.f, 1.f);
  float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.f, 1.f);
  return {v * (1 - s + s * r), v * (1 - s + s * g), v * (1 - s + s * b), 1};
}

float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

Color gradient(const std::vector<std::pair<float, Color>>& stops, float t) {
  if (stops.empty()) return Color::clear();
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t < stops[i].first) {
      float span = stops[i].first - stops[i - 1].first;
      return mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1.f);
    }
  return stops.back().second;
}

void fill(Bitmap& b, const Shape& shape, const Paint& paint, Box box) {
  const int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0);
  const int x1 = std::min(b.width(), box.x1), y1 = std::min(b.height(), box.y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      float d = shape(p);
      // Coverage runs from full at half a pixel inside to none at half a pixel outside; d = 0.2
      // gives 0.3. The shape must therefore measure in pixels, or the edge turns too soft or too
      // hard.
      float cover = std::clamp(0.5f - d, 0.f, 1.f);
      if (cover <= 0) continue;
      Color c = paint(p);
      c.a *= cover;
      b.blendPixel(x, y, c);
    }
}

void fill(Bitmap& b, const Shape& shape, Color c, Box box) {
  fill(b, shape, [c](Vec2) { return c; }, box);
}

float circle(Vec2 p, Vec2 c, float r) { return (p - c).length() - r; }

float ellipse(Vec2 p, Vec2 c, Vec2 radii, float degrees) {
  Vec2 q = engine::rotate(p - c, -degrees);
  float k = Vec2{q.x / radii.x, q.y / radii.y}.length();
  // Exact for a circle, otherwise approximate: with radii 40 and 10, a point 4 pixels beyond the
  // long end has k = 1.1 and yields 1, so that edge is softer.
  return (k - 1) * std::min(radii.x, radii.y);
}

float ring(Vec2 p, Vec2 c, float r, float width) { return std::fabs((p - c).length() - r) - width * 0.5f; }

float roundRect(Vec2 p, Vec2 c, Vec2 half, float radius) {
  // The half size includes the rounding, so q is measured from the centre of the corner arc. With
  // half 10 and radius 4, a point 10 to the right gives q = (4, -6) and a result of 0, on the
  // edge.
  Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
  Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return outside.length() + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(Vec2::dot(pa, ba) / std::max(1e-6f, Vec2::dot(ba, ba)), 0.f, 1.f);
  return (pa - ba * h).length() - radius;
}

float polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Needs at least one point, and neighbours must differ since e divides by its own squared
  // length. d stays squared until the final root.
  float d = Vec2::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * std::clamp(Vec2::dot(w, e) / Vec2::dot(e, e), 0.f, 1.f);
    d = std::min(d, Vec2::dot(b, b));
    // Each edge that crosses the point's horizontal line on one side flips the sign, so an odd
    // count means inside for either winding. The half-open test on y counts a shared corner once.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float star(Vec2 p, Vec2 c, float outer, float inner, int n, float degrees) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 2 * n; ++i) {
    float a = (degrees - 90 + 180.f * i / n) * engine::kDeg2Rad;
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return polygon(p, pts);
}

float unite(float a, float b) { return std::min(a, b); }
float subtract(float a, float b) { return std::max(a, -b); }
float intersect(float a, float b) { return std::max(a, b); }

void rainbowBall(Bitmap& b, Vec2 c, float r) {
  fill(b, [=](Vec2 p) { return circle(p, c, r); }, [=](Vec2 p) {
    Vec2 d = (p - c) / r;
    float a = std::atan2(d.y, d.x) / (2 * engine::kPi);
    Color col = hue(a, 0.85f, 1.f);
    col = mix(Color::white(), col, smoothstep(0.0f, 0.75f, d.length()));
    return mix(col, darken(col, 0.4f), smoothstep(0.8f, 1.f, d.length()) * 0.5f);
  });
  gloss(b, c, r);
}

void glossyBall(Bitmap& b, Vec2 c, float r, Color base) {
  Color light = lighten(base, 0.6f), dark = darken(base, 0.5f);
  fill(b, [=](Vec2 p) { return circle(p, c, r); }, [=](Vec2 p) {
    Vec2 d = (p - c) / r;
    // The light centre is 0.55 from the middle, so the farthest rim point is 1.55 away and t just
    // about reaches the dark stop.
    float t = (d - Vec2{-0.35f, -0.42f}).length() / 1.55f;
    Color col = gradient({{0, light}, {0.42f, base}, {1.0f, dark}}, t);
    return mix(col, darken(base, 0.62f), smoothstep(0.82f, 1.0f, d.length()) * 0.55f);
  });
  // Light thrown back from below.
  fill(b, [=](Vec2 p) { return circle(p, c, r * 0.9f); }, [=](Vec2 p) {
    Vec2 d = (p - c) / r;
    float k = smoothstep(0.35f, 0.9f, Vec2::dot(d, Vec2{0.45f, 0.75f}));
    return alpha(lighten(base, 0.5f), 0.38f * k);
  });
  gloss(b, c, r);
}

void gloss(Bitmap& b, Vec2 c, float r, float strength) {
  Vec2 hc = c + Vec2{-0.36f, -0.44f} * r;
  Vec2 radii{0.36f * r, 0.22f * r};
  fill(b, [=](Vec2 p) { return ellipse(p, hc, radii, -38); }, [=](Vec2 p) {
    // Turns the point into the ellipse's own axes, so k is 0 at the centre and 1 at the rim, where
    // the alpha has dropped from 0.92 to 0.17 times strength.
    Vec2 q = engine::rotate(p - hc, 38);
    float k = Vec2{q.x / radii.x, q.y / radii.y}.length();
    return Color{1, 1, 1, strength * (0.92f - 0.75f * k * k)};
  });
  fill(b, [=](Vec2 p) { return circle(p, c + Vec2{0.05f, -0.66f} * r, 0.07f * r); },
       Color{1, 1, 1, 0.75f * strength});
}

void glow(Bitmap& b, Vec2 c, float r, Color color) {
  fill(b, [=](Vec2 p) { return circle(p, c, r); }, [=](Vec2 p) {
    // The squared falloff leaves a quarter of the alpha at half the radius and nothing at the rim.
    float t = (p - c).length() / r;
    return alpha(color, color.a * (1 - t) * (1 - t));
  }, Box::around(c, r));
}

}  // namespace art
