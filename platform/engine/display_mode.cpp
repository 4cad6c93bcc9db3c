/*
 * Matches a wanted display mode against a list of offered ones and words the message for a mode
 * that could not be set. An exact match returns at once; otherwise the same search runs with the
 * ratio required, then without it.
 */
#include "platform/engine/display_mode.h"

#include <cstdint>
#include <cstdio>

std::optional<DisplayMode> ChooseDisplayMode(const std::vector<DisplayMode>& offered,
                                             const DisplayMode& wanted) {
  for (const DisplayMode& m : offered) {
    if (m == wanted) return m;
  }
  const auto smallest = [&](bool sameRatio) -> std::optional<DisplayMode> {
    std::optional<DisplayMode> best;
    for (const DisplayMode& m : offered) {
      if (m.bitCount != wanted.bitCount || m.width < wanted.width || m.height < wanted.height) continue;
      // Cross-multiplying compares the ratios exactly: 640x480 against 320x240 gives 640 * 240 =
      // 480 * 320 = 153600.
      if (sameRatio && static_cast<std::int64_t>(m.width) * wanted.height !=
                           static_cast<std::int64_t>(m.height) * wanted.width) {
        continue;
      }
      const auto area = [](const DisplayMode& d) { return static_cast<std::int64_t>(d.width) * d.height; };
      // Of modes with equal area, the first offered stays.
      if (!best || area(m) < area(*best)) best = m;
    }
    return best;
  };
  if (auto m = smallest(true)) return m;
  return smallest(false);
}

std::string DisplayModeError(const DisplayMode& mode) {
  char text[96];
  std::snprintf(text, sizeof text, "Display mode cannot be changed (%dx%d %dbit)", mode.width, mode.height,
                mode.bitCount);
  return text;
}
