#pragma once
// Every text the intro writes on the canvas in plain type. Where the canvas
// font cannot travel (the page), these are drawn once, when the program is
// built, and carried as masks.

#include <array>
#include <string_view>

inline constexpr std::string_view kExitHint = "Press ESC to Exit...";

inline constexpr std::array<std::string_view, 1> kCanvasTexts = {kExitHint};
