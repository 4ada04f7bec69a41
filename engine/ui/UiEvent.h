#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners, as a button's onClick. Listeners added while it runs wait for the next call.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  int addListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void removeListener(int id) { std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; }); }
  void removeAllListeners() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  void invoke(Args... args) {
    auto copy = listeners_;
    for (auto& e : copy)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
