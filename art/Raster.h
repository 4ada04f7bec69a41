#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"

// Drawing primitives for the generated pictures: shapes are signed distances in pixels
// (negative inside, y down as in the picture), painted with anti-aliased edges.
namespace art {

using engine::Bitmap;
using engine::Color;
using engine::Vec2;

using Shape = std::function<float(Vec2)>;
using Paint = std::function<Color(Vec2)>;

Color rgb(int r, int g, int b, int a = 255);
Color mix(Color a, Color b, float t);
Color lighten(Color c, float t);
Color darken(Color c, float t);
Color alpha(Color c, float a);
Color hue(float h, float saturation = 1, float value = 1);
float smoothstep(float e0, float e1, float x);
// Colour stops at positions 0..1 along t.
Color gradient(const std::vector<std::pair<float, Color>>& stops, float t);

// Pixel bounds of a fill; the default covers the whole picture.
struct Box {
  int x0 = 0, y0 = 0, x1 = 1 << 20, y1 = 1 << 20;
  static Box around(Vec2 c, float r) { return {int(c.x - r) - 1, int(c.y - r) - 1, int(c.x + r) + 2, int(c.y + r) + 2}; }
};

// Composites paint over the bitmap wherever shape is inside, with a one-pixel soft edge.
void fill(Bitmap& b, const Shape& shape, const Paint& paint, Box box = {});
void fill(Bitmap& b, const Shape& shape, Color c, Box box = {});

float circle(Vec2 p, Vec2 c, float r);
float ellipse(Vec2 p, Vec2 c, Vec2 radii, float degrees = 0);
float ring(Vec2 p, Vec2 c, float r, float width);
float roundRect(Vec2 p, Vec2 c, Vec2 half, float radius);
float capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
float polygon(Vec2 p, const std::vector<Vec2>& points);
float star(Vec2 p, Vec2 c, float outer, float inner, int points, float degrees = 0);
float unite(float a, float b);
float subtract(float a, float b);
float intersect(float a, float b);

// A glossy sphere of colour base: lit from the upper left, darker rim, specular highlight.
void glossyBall(Bitmap& b, Vec2 c, float r, Color base);
// A rainbow sphere: the hues around its centre, white at its heart, the same gloss on top.
void rainbowBall(Bitmap& b, Vec2 c, float r);
// The highlight and rim alone, for a ball painted some other way underneath.
void gloss(Bitmap& b, Vec2 c, float r, float strength = 1);
// A soft round glow, brightest at the centre.
void glow(Bitmap& b, Vec2 c, float r, Color color);

}  // namespace art
