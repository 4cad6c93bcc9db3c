#pragma once
// Linear interpolation between neighbouring frames, as the waves are
// resampled, but fed block by block so that a stream of any length needs
// only its current block. Positions are exact fractions of the two rates,
// so a pass through a file gives the same frames every time and a loop
// joins without a seam.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class StreamResampler {
 public:
  StreamResampler(int inRate, int outRate);

  // A new pass from the first input frame.
  void Restart();
  // The pass's next input frames, stereo interleaved; only while WantsInput.
  void Feed(std::span<const float> frames);
  // The pass has no more input frames.
  void EndOfInput() { ended_ = true; }

  bool WantsInput() const;
  bool PassDone() const;
  std::uint64_t InputFrames() const { return base_ + count_; }

  // Writes up to `frames` stereo frames at the output rate; fewer when it
  // needs input first or the pass is done. A pass of n input frames gives
  // n * outRate / inRate output frames, rounded down.
  std::size_t Produce(float* out, std::size_t frames);

 private:
  const float* Frame(std::uint64_t index) const;

  std::uint64_t inRate_, outRate_;
  std::vector<float> block_;    // the current input frames
  std::uint64_t base_ = 0;      // input index of the block's first frame
  std::uint64_t count_ = 0;     // frames in the block
  float previous_[2] = {0, 0};  // the frame before the block
  std::uint64_t produced_ = 0;  // output frames of this pass so far
  bool ended_ = false;
};
