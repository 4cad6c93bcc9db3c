#pragma once
// A bounded ring of stereo float frames between one producer (a stream's
// decoding thread) and one consumer (whoever mixes, under the device lock).
// Neither side waits, locks or allocates: the counters alone hand frames over.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class FrameRing {
 public:
  explicit FrameRing(std::size_t capacityFrames) : samples_(2 * capacityFrames), capacity_(capacityFrames) {}

  std::size_t Capacity() const { return capacity_; }
  std::size_t Readable() const {
    return static_cast<std::size_t>(written_.load(std::memory_order_acquire) -
                                    read_.load(std::memory_order_acquire));
  }

  // Producer: the free frames from the write position on, up to the end of
  // the storage; Commit publishes what was written there.
  std::span<float> WriteSpan() {
    const std::uint64_t w = written_.load(std::memory_order_relaxed);
    const auto free = capacity_ - static_cast<std::size_t>(w - read_.load(std::memory_order_acquire));
    const auto at = static_cast<std::size_t>(w % capacity_);
    return {samples_.data() + 2 * at, 2 * std::min(free, capacity_ - at)};
  }
  void Commit(std::size_t frames) {
    written_.store(written_.load(std::memory_order_relaxed) + frames, std::memory_order_release);
  }

  // Consumer: the frames ready from the read position on, up to the end of
  // the storage; Consume hands them back.
  std::span<const float> ReadSpan() const {
    const std::uint64_t r = read_.load(std::memory_order_relaxed);
    const auto ready = static_cast<std::size_t>(written_.load(std::memory_order_acquire) - r);
    const auto at = static_cast<std::size_t>(r % capacity_);
    return {samples_.data() + 2 * at, 2 * std::min(ready, capacity_ - at)};
  }
  void Consume(std::size_t frames) {
    read_.store(read_.load(std::memory_order_relaxed) + frames, std::memory_order_release);
  }

  // Empties the ring; only while neither side is at work.
  void Clear() {
    written_.store(0, std::memory_order_relaxed);
    read_.store(0, std::memory_order_relaxed);
  }

 private:
  std::vector<float> samples_;
  std::size_t capacity_;
  // Apart, so that the two threads do not share a cache line for them.
  alignas(64) std::atomic<std::uint64_t> written_{0};
  alignas(64) std::atomic<std::uint64_t> read_{0};
};
