#pragma once
// Which display mode full screen asks for.

#include <optional>
#include <string>
#include <vector>

struct DisplayMode {
  int width = 0, height = 0, bitCount = 0;
  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// The failure to show `mode`: "Display mode cannot be changed (320x240 16bit)".
std::string DisplayModeError(const DisplayMode& mode);

// The requested mode if offered; else the smallest mode of the same bit count
// at least that large with the same ratio; else the smallest at least that
// large with any ratio; else nothing.
std::optional<DisplayMode> ChooseDisplayMode(const std::vector<DisplayMode>& offered,
                                             const DisplayMode& wanted);
