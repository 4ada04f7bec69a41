#pragma once

struct PopupScene;

// The mini wallet ("miniWalletWindow") of the top bar, among the level scene's popups; while it
// exists it is the mini-wallet opener of FeatureWindows.
void buildMiniWallet(PopupScene& s);
