#pragma once
// The two timers: the idle-time frame timer and the periodic timer. The
// message loop runs them.

#include <cstdint>
#include <functional>

// Runs OnTimer on idle turns of the message loop while Enabled: every idle
// turn with an Interval of 0, else at most once per Interval milliseconds;
// with ActiveOnly, only while the application is the active one. Passes on
// the application's activation changes.
class TDXTimer {
 public:
  bool ActiveOnly = false;
  bool Enabled = false;
  int Interval = 0;  // milliseconds between frames; 0: every idle turn
  std::function<void(std::int32_t lagCount)> OnTimer;
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;
};

// Fires OnTimer every Interval milliseconds of real time while Enabled.
class TTimer {
 public:
  int Interval = 1000;  // milliseconds
  bool Enabled = true;
  std::function<void()> OnTimer;
};
