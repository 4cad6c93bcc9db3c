/*
 * Works out centred window positions in whole pixels.
 */
#include "platform/engine/placement.h"

#include <cmath>

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

int CentredOrigin(int screenSize, int windowSize) {
  // Screen 5 and window 3 give 2 - 2 = 0, where halving the difference would give 1.
  return RoundHalfEven(screenSize / 2.0) - RoundHalfEven(windowSize / 2.0);
}

ScreenPoint CentredOn(const ScreenArea& area, int outerWidth, int outerHeight) {
  return {area.left + CentredOrigin(area.width, outerWidth),
          area.top + CentredOrigin(area.height, outerHeight)};
}
