#include "core/NextCashOut.h"

#include "engine/Engine.h"

NextCashOut::Source& NextCashOut::source(engine::Engine& engine) { return engine.services().get<Source>(); }

std::optional<NextCashOut> NextCashOut::of(engine::Engine& engine) {
  const Source& s = source(engine);
  return s.pick ? s.pick() : std::nullopt;
}
