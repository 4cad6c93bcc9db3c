#pragma once
// Holding presents to the display's refresh where vsync does not (Xvfb, some
// compositors), and to every k-th refresh on fast displays, where one frame
// per refresh would run the per-frame motion two to four times too fast.

#include <array>
#include <cstddef>
#include <cstdint>

// Refreshes a frame spans: 1 up to 85 Hz; above, the smallest whole number
// that brings the frame rate to 85 Hz or below (144 -> 2, 240 -> 3).
int RefreshesPerFrame(int refreshHz);

// Frames on a display that calls back once a refresh and does not tell its
// rate (a browser's animation frames): the rate is estimated from the
// callbacks' spacing, and a frame runs on every k-th callback, k the
// RefreshesPerFrame of that rate.
class RefreshCallbackPacer {
 public:
  // Each callback, at `nowMs` on a steady clock: its spacing is learnt.
  void Refresh(double nowMs);
  // The refresh rate in Hz: the median of the last kSamples intervals, so
  // one late callback changes nothing; 0 until that many were seen.
  int Hz() const;
  // Asked on a callback that may run a frame: true on every k-th of them
  // (on each of them while the rate is not known yet).
  bool FrameDue();

  static constexpr std::size_t kSamples = 31;

 private:
  std::array<double, kSamples> intervals_{};  // ms, a ring
  std::size_t count_ = 0;                     // intervals seen
  double last_ = 0;                           // ms; 0 before the first callback
  std::uint64_t asked_ = 0;                   // callbacks that asked for a frame
};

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

  // Called when the frame is ready, right before it is presented: sleeps
  // until the present is due, one frame period (k refreshes) after the
  // last, so the time the frame took to draw does not show in the pace.
  // Where vsync holds presents and k = 1 the present itself waits for the
  // refresh; for k > 1 it wakes half a refresh early, so the present then
  // waits for exactly the refresh it is due at.
  void WaitToPresent(int refreshHz);
  // Called as each present returns, with the display's refresh rate (0 when
  // unknown) and when the present began: learns whether vsync holds
  // presents, and takes the present as the rhythm for the next.
  void Presented(int refreshHz, std::int64_t presentStartNs);
  // Forgets the rhythm, e.g. after a pause in the frames.
  void Restart() { started_ = false; }

 private:
  PaceClock& clock_;
  bool started_ = false;
  bool vsync_ = false;     // presents are held to the refresh
  std::int64_t last_ = 0;  // when the last frame was presented, in clock nanoseconds
  std::int64_t due_ = 0;   // when the frame being presented was due
};
