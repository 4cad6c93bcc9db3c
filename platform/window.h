#pragma once
// The window base's placement memory and the centring rule.

#include "platform/backends/window_backend.h"

// Rounds to the nearest integer, ties to the even one.
int RoundHalfEven(double value);

// left := R(screen / 2) - R(window / 2), each half rounded on its own.
int CentredOrigin(int screenSize, int windowSize);

struct ScreenPoint {
  int left = 0, top = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
// Where a window of the given outer size stands centred on `area`: the
// centring rule on the area's size, plus the area's origin.
ScreenPoint CentredOn(const ScreenArea& area, int outerWidth, int outerHeight);

// The window base's placement memory.
class TDXForm {
 public:
  explicit TDXForm(WindowBackend& window) : window_(window) {}
  // Stores the current placement when it can be read.
  void SavePlacement();
  // Applies the stored placement and forgets it; nothing when none is stored.
  void RestorePlacement();
  bool PlacementSaved() const { return saved_; }

 protected:
  WindowBackend& window_;

 private:
  WindowPlacement placement_;
  bool saved_ = false;
};
