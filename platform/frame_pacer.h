#pragma once
// Holding presents to the display's refresh where vsync does not (Xvfb, some
// compositors), and to every k-th refresh on fast displays, where one frame
// per refresh would run the per-frame motion two to four times too fast.

#include <cstdint>

// Refreshes a frame spans: 1 up to 85 Hz; above, the smallest whole number
// that brings the frame rate to 85 Hz or below (144 -> 2, 240 -> 3).
int RefreshesPerFrame(int refreshHz);

// The pacer's view of time, so tests can drive it.
class PaceClock {
 public:
  virtual ~PaceClock() = default;
  virtual std::int64_t NowNs() = 0;
  virtual void SleepUntilNs(std::int64_t ns) = 0;
};

// The steady clock, sleeping with the system's fine-grained sleep.
class SteadyPaceClock final : public PaceClock {
 public:
  std::int64_t NowNs() override;
  void SleepUntilNs(std::int64_t ns) override;
};

class FramePacer {
 public:
  static constexpr int kFallbackRefreshHz = 60;  // when the display does not say

  explicit FramePacer(PaceClock& clock) : clock_(clock) {}

  // Called as each present returns, with the display's refresh rate (0 when
  // unknown) and when the present began. Sleeps so that the next present
  // lands one frame period (k refreshes) after the last: nothing to do when
  // vsync held the present to the refresh and k = 1; otherwise it sleeps to
  // the due time, or, where vsync holds presents, to half a refresh before
  // it, so the present then waits for exactly that refresh.
  void Presented(int refreshHz, std::int64_t presentStartNs);
  // Forgets the rhythm, e.g. after a pause in the frames.
  void Restart() { started_ = false; }

 private:
  PaceClock& clock_;
  bool started_ = false;
  bool vsync_ = false;     // presents are held to the refresh
  bool aimed_ = false;     // the last sleep aimed the present at a refresh
  std::int64_t last_ = 0;  // when the last frame was due, in clock nanoseconds
};
