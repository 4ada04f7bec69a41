#pragma once

struct PopupScene;

// The daily windows of the level scene (sign-in, newcomer missions, lucky wheel), laid out
// hidden under the popups' canvas; while they exist their openers in FeatureWindows open them.
void buildDailyWindows(PopupScene& s);
// The timed bonus window, laid out the same way; its opener is the timedBonus one.
void buildTimedBonus(PopupScene& s);
