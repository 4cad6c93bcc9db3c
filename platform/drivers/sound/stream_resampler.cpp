/*
 * Resamples stereo blocks by exact integer positions: output frame p lies at p * inRate / outRate
 * among the pass's input frames. The caller feeds a block when WantsInput says so and takes frames
 * with Produce; after EndOfInput it drains the rest until PassDone, and Restart begins another
 * pass.
 */
#include "platform/drivers/sound/stream_resampler.h"

#include <algorithm>

StreamResampler::StreamResampler(int inRate, int outRate)
    : inRate_(static_cast<std::uint64_t>(std::max(inRate, 1))),
      outRate_(static_cast<std::uint64_t>(std::max(outRate, 1))) {}

void StreamResampler::Restart() {
  base_ = count_ = produced_ = 0;
  ended_ = false;
}

// Keeps the old block's last frame, since the next output may lie between it and the new block's
// first.
void StreamResampler::Feed(std::span<const float> frames) {
  if (count_ > 0) {
    const float* last = Frame(base_ + count_ - 1);
    previous_[0] = last[0];
    previous_[1] = last[1];
  }
  base_ += count_;
  block_.assign(frames.begin(), frames.end());
  count_ = block_.size() / 2;
}

bool StreamResampler::WantsInput() const {
  // The right-hand neighbour is needed too: from 22050 to 44100 with 4 frames fed, 6 come out, and
  // the seventh, at position 3, waits for frame 4.
  return !ended_ && produced_ * inRate_ / outRate_ + 1 >= base_ + count_;
}

bool StreamResampler::PassDone() const { return ended_ && produced_ >= InputFrames() * outRate_ / inRate_; }

const float* StreamResampler::Frame(std::uint64_t index) const {
  return index < base_ ? previous_ : block_.data() + 2 * (index - base_);
}

std::size_t StreamResampler::Produce(float* out, std::size_t frames) {
  const std::uint64_t end = InputFrames();
  const std::uint64_t total = end * outRate_ / inRate_;  // known once the input ended
  std::size_t n = 0;
  for (; n < frames; ++n) {
    const std::uint64_t at = produced_ * inRate_;
    const std::uint64_t i0 = at / outRate_;
    // A pass without input has a total of 0, so the loop ends before end - 1 could wrap.
    if (ended_ ? produced_ >= total : i0 + 1 >= end) break;
    // The last frame has no right-hand neighbour: it holds, as in the waves.
    const float* a = Frame(i0);
    const float* b = Frame(std::min(i0 + 1, end - 1));
    const float frac = static_cast<float>(static_cast<double>(at % outRate_) / static_cast<double>(outRate_));
    out[2 * n] = a[0] + (b[0] - a[0]) * frac;
    out[2 * n + 1] = a[1] + (b[1] - a[1]) * frac;
    ++produced_;
  }
  return n;
}
