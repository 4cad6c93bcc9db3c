#pragma once
// Small sound files built in memory for tests: a playable four-channel MOD
// and RIFF WAVE files of given samples.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A "M.K." module: one looped square-wave sample, one pattern that plays it
// on every channel at row 0.
Bytes TinyMod();

// PCM WAVE files: 8-bit unsigned mono, or 16-bit signed interleaved.
Bytes Wave8(int rate, std::span<const std::uint8_t> samples);
Bytes Wave16(int rate, int channels, std::span<const std::int16_t> samples);

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// A fresh empty directory that is made the current directory for the
// object's life; the previous one comes back and the directory goes after.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_, path_;
};
