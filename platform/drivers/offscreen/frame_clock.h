#pragma once
// The message loop's clock and events when frames are drawn offscreen: time
// moves by one display refresh per presented frame, so the one-second timer
// ticks after every `framesPerSecond` frames, as on a display of that rate,
// however fast or slow the frames really come. The only event is the close
// that ends the run.

#include <cstdint>

#include "platform/backends/event_source.h"

class FrameClock : public EventSource {
 public:
  explicit FrameClock(int framesPerSecond) : framesPerSecond_(framesPerSecond) {}

  // One more frame is on the (imagined) display.
  void FrameShown() { ++frames_; }
  std::uint64_t Frames() const { return frames_; }
  // The next poll delivers a close, as the window's close box would.
  void RequestClose() { closeRequested_ = true; }

  bool Poll(AppEvent& event) override;
  // Time spent waiting (no frame due) passes without frames.
  void Wait(int milliseconds) override { waitedMs_ += static_cast<std::uint64_t>(milliseconds); }
  std::uint64_t NowMs() override;

 private:
  int framesPerSecond_;
  std::uint64_t frames_ = 0;
  std::uint64_t waitedMs_ = 0;
  bool closeRequested_ = false;
  bool closeDelivered_ = false;
};
