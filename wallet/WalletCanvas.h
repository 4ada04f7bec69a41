#pragma once

namespace engine {
class Scene;
}

// The wallet in the level scene: the cash-out window of the variant the settings name, its
// history, explanation and video-progress windows, and the login prompt, on a canvas over the
// work windows (its "Cash out" leads here) and under the shops and the tips.
void buildWalletCanvas(engine::Scene& scene);
