/*
 * Draws a frame by collecting the renderables and canvases of both scenes into one sorted list,
 * passing them to the painter, and then submitting only what differs from the last picture.
 * frame() does this in a fixed order: painter.begin(), all draw calls, the comparison, and submit
 * and present if something changed. create() hooks it into the engine's draw phase and the
 * destructor unhooks it. Window and offscreen output differ only in the RenderTarget behind it.
 */
#include "engine/draw/Renderer.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/UiDraw.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {

// Members are built in the order declared and destroyed in reverse. The target comes first because
// the textures and the painter use its renderer, which must outlive them.
struct Renderer::Impl {
  Impl(Engine& e, std::unique_ptr<RenderTarget> t)
      : engine(e),
        target(std::move(t)),
        textures(target->renderer(), PictureCache::of(e)),
        painter(target->renderer(), textures),
        ui(painter, textures, PictureCache::of(e), FontCache::of(e)) {}

  Engine& engine;
  std::unique_ptr<RenderTarget> target;
  TextureCache textures;
  Painter painter;
  UiDraw ui;
  Stats stats;
  int systemId = 0;
  bool drawn = false;
  bool changed = false;  // the last frame drew a new picture
  bool stale = false;    // the shown picture was lost (the window was uncovered or resized)
  // The texture cache's generation when the last picture was drawn; a different value forces a
  // full redraw.
  uint64_t drawnGeneration = 0;
  uint64_t pictures = 0;

  // One entry of the drawing order. `renderable` is set for kind 0 only, and `canvas` is an index
  // into this frame's canvas list for kind 1 only.
  struct Item {
    int layer, order, kind;  // kind 0: world renderable, 1: canvas
    float z;
    uint64_t seq;
    Renderable* renderable;
    size_t canvas;
  };
  // Cleared each frame but kept as a member, so its memory is used again.
  std::vector<Item> items;

  void sprite(const SpriteRenderer& s, const Camera& cam);
  void particles(const ParticleEffect& p, const Camera& cam);
  void frame();
};

void Renderer::Impl::sprite(const SpriteRenderer& s, const Camera& cam) {
  if (s.sprite.empty()) return;
  const Picture* pic = PictureCache::of(engine).find(s.sprite);
  if (!pic) return;
  SDL_Texture* tex = textures.picture(*pic);
  if (!tex) return;
  // Both sides of the size must be positive to count; otherwise the picture's own world size is
  // taken.
  Vec2 size = s.size.x > 0 && s.size.y > 0 ? s.size : pic->worldSize();
  // The pivot lands on the object's origin: a 2 x 1 sprite with pivot 0.5, 0.5 spans -1 to 1 and
  // -0.5 to 0.5.
  Rect local{-pic->info.pivot.x * size.x, -pic->info.pivot.y * size.y, size.x, size.y};
  Affine a = Affine::of(s.transform(), cam);
  const auto& pose = s.pose;
  if (pose.offset != Vec2{} || pose.scale != Vec2{1, 1} || pose.rotation != 0) {
    Vec2 ex = rotate({pose.scale.x, 0}, pose.rotation), ey = rotate({0, pose.scale.y}, pose.rotation);
    // The pose acts inside the object's own space: a point is scaled, rotated and offset by the
    // pose first, then placed by the object's transform.
    a = Affine{a.map(pose.offset), a.ex * ex.x + a.ey * ex.y, a.ex * ey.x + a.ey * ey.y};
  }
  Color c = s.color;
  c.a *= pose.alpha;
  if (painter.draw(tex, 0, 0, 0, 0, local, a, c, s.flipX, s.flipY)) ++stats.sprites;
}

void Renderer::Impl::particles(const ParticleEffect& p, const Camera& cam) {
  const Picture* pic = PictureCache::of(engine).find(p.settings.sprite);
  SDL_Texture* tex = pic ? textures.picture(*pic) : nullptr;
  if (!tex) return;
  float ppu = cam.pixelsPerUnit();
  for (const auto& q : p.particles()) {
    float size = p.sizeOf(q);
    Vec2 at = cam.worldToScreen(p.worldPosition(q));
    // The quad is in world units and these axes turn it into pixels: at 100 pixels per unit a size
    // of 0.5 covers 50 pixels. Screen y runs downwards, hence the negative y axis and the negated
    // rotation.
    Vec2 ex = rotate({ppu, 0}, -q.rotation), ey = rotate({0, -ppu}, -q.rotation);
    if (painter.draw(tex, 0, 0, 0, 0, Rect{-size * 0.5f, -size * 0.5f, size, size}, Affine{at, ex, ey}, p.colorOf(q)))
      ++stats.particles;
  }
}

void Renderer::Impl::frame() {
  const Camera& cam = engine.camera();
  painter.setBounds(cam.screenWidth, cam.screenHeight);
  painter.begin(cam.background);
  stats = {};

  SortingLayers& layers = SortingLayers::of(engine);
  items.clear();
  uint64_t seq = 0;
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) {
    scene->forEachObject([&](GameObject& o) {
      if (o.destroyed()) return;
      bool checked = false, visible = false;
      for (auto& c : o.components()) {
        Renderable* rend = c->asRenderable();
        if (!rend || !rend->enabled()) continue;
        // The activity check is made at most once per object, and only for objects that have an
        // enabled renderable.
        if (!checked) {
          visible = o.activeInHierarchy();
          checked = true;
        }
        // Leaves the whole object, not just this component, as its other renderables are hidden
        // too.
        if (!visible) return;
        items.push_back({layers.index(rend->sortingLayer), rend->sortingOrder, 0, o.transform().z, seq++, rend, 0});
      }
    });
  }
  auto canvases = collectCanvases(engine);
  for (size_t i = 0; i < canvases.size(); ++i)
    items.push_back({canvases[i].layer, canvases[i].order, 1, 0, seq++, nullptr, i});
  // Within one layer and order, canvases are drawn over world renderables, and a smaller z is
  // drawn earlier, so it lies beneath. The sequence number settles ties: objects of the persistent
  // scene come before those of the active one.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.z != b.z) return a.z < b.z;
    return a.seq < b.seq;
  });

  for (const Item& it : items) {
    if (it.kind == 0) {
      if (auto* s = dynamic_cast<SpriteRenderer*>(it.renderable))
        sprite(*s, cam);
      else if (auto* p = dynamic_cast<ParticleEffect*>(it.renderable))
        particles(*p, cam);
      continue;
    }
    // The index refers to the list collected above, which must stay unchanged until this loop
    // ends.
    for (const auto& g : canvases[it.canvas].items) {
      if (!g.graphic->isActiveAndEnabled()) continue;
      if (auto* img = dynamic_cast<const Image*>(g.graphic)) {
        ui.image(*img, cam);
        ++stats.graphics;
      } else if (auto* txt = dynamic_cast<const Text*>(g.graphic)) {
        stats.textRuns += ui.text(*txt, cam);
        ++stats.graphics;
      }
    }
  }
  // A new texture may take a freed one's address: the lists no longer tell what changed.
  const bool whole = !drawn || stale || textures.generation() != drawnGeneration;
  std::vector<PixelBox> boxes;
  if (!whole) boxes = painter.changedSinceDrawn();
  // A single box over the whole screen is handled as a full redraw, so submit and present get
  // null.
  const bool all = whole || (boxes.size() == 1 && boxes[0] == PixelBox{0, 0, cam.screenWidth, cam.screenHeight});
  // In a full redraw the boxes were never asked for and are empty, yet the picture counts as new.
  changed = whole || !boxes.empty();
  if (changed) {
    target->beginFrame();
    painter.submit(all ? nullptr : &boxes);
    target->present(all ? nullptr : &boxes);
    stats.pixelsRedrawn = all ? int64_t(cam.screenWidth) * cam.screenHeight : 0;
    if (!all)
      for (const PixelBox& b : boxes) stats.pixelsRedrawn += b.area();
    drawnGeneration = textures.generation();
    stale = false;
    ++pictures;
  }
  // Runs for unchanged frames too, because the text layouts age by frames, not by pictures drawn.
  textures.endFrame();
  ui.endFrame();
  stats.cachedTexts = int(textures.textCount());
  drawn = true;
}

std::unique_ptr<Renderer> Renderer::create(Engine& engine, const Options& o) {
  const Camera& cam = engine.camera();
  std::unique_ptr<RenderTarget> target =
      o.backend == Backend::Window
          ? createWindowTarget(o.title, cam.screenWidth, cam.screenHeight, o.windowWidth, o.windowHeight)
          : createOffscreenTarget(cam.screenWidth, cam.screenHeight);
  // Nothing is registered with the engine yet, so a failed target leaves no trace there.
  if (!target) return nullptr;
  auto impl = std::make_unique<Impl>(engine, std::move(target));
  std::unique_ptr<Renderer> r(new Renderer(std::move(impl)));
  Renderer* self = r.get();
  // The system holds a plain pointer, valid because the Renderer cannot be copied and its
  // destructor removes the system. The enabled check sits here and not in drawFrame(), so a call
  // by hand draws even when it is off.
  r->impl_->systemId = engine.addSystem(SystemPhase::Draw, [self] {
    if (self->enabled_) self->drawFrame();
  });
  return r;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() {
  if (impl_->systemId) impl_->engine.removeSystem(impl_->systemId);
}

void Renderer::drawFrame() { impl_->frame(); }

// Draws only if no frame was ever drawn. After that it returns the last picture, even when the
// scene has changed since.
std::optional<Bitmap> Renderer::screenshot() {
  if (!impl_->drawn) impl_->frame();
  return impl_->target->readPicture();
}

// An error in making the folders is not reported by itself; the result is that of savePng().
bool Renderer::saveScreenshot(const std::filesystem::path& file, bool makeFolders) {
  auto pic = screenshot();
  if (!pic) return false;
  std::error_code ec;
  if (makeFolders && file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return pic->savePng(file);
}

Vec2 Renderer::windowToScreen(Vec2 p) const { return impl_->target->windowToPicture(p); }
SDL_Window* Renderer::window() const { return impl_->target->window(); }
const Renderer::Stats& Renderer::lastFrame() const { return impl_->stats; }
bool Renderer::lastFrameChanged() const { return impl_->changed; }
uint64_t Renderer::picturesDrawn() const { return impl_->pictures; }
// Only sets a flag: the picture is redrawn by the next frame(), and screenshot() alone does not
// trigger it.
void Renderer::invalidate() { impl_->stale = true; }

}  // namespace engine
