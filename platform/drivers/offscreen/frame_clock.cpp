#include "platform/drivers/offscreen/frame_clock.h"

namespace {
constexpr std::uint64_t kMsPerSecond = 1000;
}  // namespace

bool FrameClock::Poll(AppEvent& event) {
  if (!closeRequested_ || closeDelivered_) return false;
  closeDelivered_ = true;
  event = AppEvent{AppEvent::Kind::Close};
  return true;
}

std::uint64_t FrameClock::NowMs() {
  // Whole milliseconds from the frame count, so no rounding builds up: after
  // 60 frames at 60 per second it reads exactly 1000.
  return frames_ * kMsPerSecond / static_cast<std::uint64_t>(framesPerSecond_) + waitedMs_;
}
