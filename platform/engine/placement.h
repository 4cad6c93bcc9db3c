#pragma once
// Where a window stands: desktop rectangles and the centring rule, with its
// own rounding (halves to the even neighbour, each half rounded on its own).

// Rounds to the nearest integer, ties to the even one.
int RoundHalfEven(double value);

// left := R(screen / 2) - R(window / 2), each half rounded on its own.
int CentredOrigin(int screenSize, int windowSize);

// A rectangle of the desktop, in desktop pixels; a display's origin need not
// be (0, 0).
struct ScreenArea {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

struct ScreenPoint {
  int left = 0, top = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Where a window of the given outer size stands centred on `area`: the
// centring rule on the area's size, plus the area's origin.
ScreenPoint CentredOn(const ScreenArea& area, int outerWidth, int outerHeight);
