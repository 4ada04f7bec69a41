#pragma once

namespace engine {
class Scene;
}

// The floating red-packet bubble over the level's field ("CanvasPopo/PopoRedPack"): it drifts
// between the field's walls, above the launcher and inside the bar's button columns, under the
// popups. Only where the packets plug into the field (PacketLayerOptions).
void buildFloatingRedPack(engine::Scene& scene);
