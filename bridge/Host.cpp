/*
 * Keeps the receiver behind a mutex and posts each answer as a task that looks the receiver up
 * only when it runs.
 */
#include "bridge/Host.h"

#include "engine/Engine.h"

Host::Host(engine::Engine& engine) : engine_(engine) {}

void Host::connect(Receiver receiver) {
  std::lock_guard lock(line_->mutex);
  line_->receiver = std::move(receiver);
}

void Host::disconnect() {
  std::lock_guard lock(line_->mutex);
  line_->receiver = nullptr;
}

void Host::answer(std::string callback, std::string payload) {
  engine_.post([line = line_, callback = std::move(callback), payload = std::move(payload)] {
    Receiver receiver;
    {
      // Copied out so the callback runs without the lock; calling disconnect from inside it would
      // otherwise deadlock.
      std::lock_guard lock(line->mutex);
      receiver = line->receiver;
    }
    if (receiver) receiver(callback, payload);
  });
}
