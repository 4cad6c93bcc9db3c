/*
 * Works out centred window positions and keeps one saved placement for a later restore.
 */
#include "platform/window.h"

#include <cmath>

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Screen 1023 and window 325 give 512 - 162 = 350, where halving the difference would give 349.
int CentredOrigin(int screenSize, int windowSize) {
  return RoundHalfEven(screenSize / 2.0) - RoundHalfEven(windowSize / 2.0);
}

ScreenPoint CentredOn(const ScreenArea& area, int outerWidth, int outerHeight) {
  return {area.left + CentredOrigin(area.width, outerWidth),
          area.top + CentredOrigin(area.height, outerHeight)};
}

void TDXForm::SavePlacement() {
  // A failed read leaves an earlier saved placement in force.
  if (auto p = window_.GetPlacement()) {
    placement_ = *p;
    saved_ = true;
  }
}

void TDXForm::RestorePlacement() {
  if (!saved_) return;
  window_.SetPlacement(placement_);
  saved_ = false;
}
