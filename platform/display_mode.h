#pragma once
// Which display mode full screen asks for.

#include <optional>
#include <vector>

struct DisplayMode {
  int width = 0, height = 0, bitCount = 0;
  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// The requested mode if offered; else the smallest mode of the same bit count
// at least that large with the same ratio; else the smallest at least that
// large with any ratio; else nothing.
std::optional<DisplayMode> ChooseDisplayMode(const std::vector<DisplayMode>& offered,
                                             const DisplayMode& wanted);
