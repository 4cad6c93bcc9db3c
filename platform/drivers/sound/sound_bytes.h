#pragma once
// A sound file's bytes, read at any offset as a stream plays: from a file
// held open, or from a copy in memory.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

class SoundBytes {
 public:
  virtual ~SoundBytes() = default;
  // The size when the bytes were opened; a file that shrinks since is broken.
  virtual std::uint64_t Size() const = 0;
  // Up to `count` bytes from `offset`; fewer only at the end; -1 on a read
  // error.
  virtual std::int64_t ReadAt(std::uint64_t offset, void* out, std::size_t count) = 0;
};

class MemorySoundBytes final : public SoundBytes {
 public:
  explicit MemorySoundBytes(std::span<const std::byte> bytes) : bytes_(bytes.begin(), bytes.end()) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::int64_t ReadAt(std::uint64_t offset, void* out, std::size_t count) override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::uint64_t>(count, bytes_.size() - offset);
    std::memcpy(out, bytes_.data() + offset, n);
    return static_cast<std::int64_t>(n);
  }

 private:
  std::vector<std::byte> bytes_;
};
