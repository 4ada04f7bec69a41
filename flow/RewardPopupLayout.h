#pragma once

struct PopupScene;

// The reward popup ("RewardPopup"): a reward's picture and hint, or the cash box. Its pictures
// and hints are data (Popups/rewardIcon), by reward id.
void buildRewardPopup(PopupScene& s);
