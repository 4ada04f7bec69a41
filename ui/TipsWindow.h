#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Where tips are drawn. The tips window calls it as tips appear, move and vanish; the
// presentation layer implements it with scene objects. Tip i is the window's i-th child.
class TipsView {
 public:
  virtual ~TipsView() = default;
  virtual void containerShown() {}
  virtual void tipCreated(std::size_t /*index*/) {}
  virtual void tipShown(std::size_t /*index*/, const std::string& /*text*/) {}
  virtual void tipMoved(std::size_t /*index*/, float /*localY*/) {}
  virtual void tipHidden(std::size_t /*index*/) {}
};

// One floating tip: it rises from the container's origin to y = 300 in 0.2 s, stays 1 s,
// then hides and waits to be reused.
struct TipTiming {
  static constexpr float MoveTime = 0.2f;
  static constexpr float StayTime = 1.0f;
  static constexpr float RiseY = 300.f;

  std::string lbNews;
  bool visible = false;
  float localY = 0.f;
  double elapsed = 0.0;

  void showNews(const std::string& text);
  // Advances the tip; answers whether it is still visible.
  bool advance(double dt);
};

// The container of the floating tips. Any number can float at once, each on its own child;
// hidden children are reused before new ones are made.
class TipsWindow {
 public:
  explicit TipsWindow(TipsView* view = nullptr) : view_(view) {}

  // Shows the container when it is hidden, then a tip with `text`.
  void ShowCommonNews(const std::string& text);
  // The container's part: the first hidden child, or a new last child; answers its index.
  std::size_t showNews(const std::string& text);
  // Steps every visible tip by dt seconds of game time.
  void update(double dt);

  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  const std::vector<TipTiming>& tips() const { return tips_; }

 private:
  TipsView* view_;
  bool visible_ = false;
  std::vector<TipTiming> tips_;
};
