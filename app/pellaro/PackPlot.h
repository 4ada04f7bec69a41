#pragma once
#include <filesystem>
#include <string>
#include <vector>

// One level of a pack as the plot draws it.
struct PackPoint {
  std::string label;  // the level's number or file name, under its column
  double winRate = 0, low = 0, high = 0;  // the win rate and its confidence band
  double twoStars = 0, threeStars = 0;    // shares of all runs
  double shotsToWin = -1;                 // the median over won runs; below 0 when none was won
};

// The pack's curve as a PNG: the win rate with its band, the star shares and the shots to win
// (on their own scale at the right). False, with the reason in `error`, when it cannot be drawn
// or written.
bool drawPackPlot(const std::vector<PackPoint>& points, const std::filesystem::path& file, std::string& error);
