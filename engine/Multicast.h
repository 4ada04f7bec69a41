#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A notification with any number of listeners. Listeners added or removed while it
// is being raised take effect from the next raise.
template <class... Args>
class Multicast {
 public:
  using Listener = std::function<void(Args...)>;

  int subscribe(Listener fn) {
    listeners_.push_back({next_, std::move(fn)});
    return next_++;
  }
  void unsubscribe(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
  bool empty() const { return listeners_.empty(); }
  void clear() { listeners_.clear(); }

  void operator()(Args... args) const {
    auto copy = listeners_;
    for (auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int next_ = 1;
};

}  // namespace engine
