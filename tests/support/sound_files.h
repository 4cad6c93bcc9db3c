#pragma once
// Small sound files built in memory for tests: a playable four-channel MOD
// and RIFF WAVE files of given samples.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A "M.K." module: one looped square-wave sample, one pattern that plays it
// on every channel at row 0.
Bytes TinyMod();

// An FT2 module of two instruments, each with one looped square-wave
// sample, both struck at row 0 of its one pattern. Each instrument's sample
// data follows its headers, so the file ends with the second sample's data
// and the first sample's data ends where the second instrument begins.
Bytes TinyXm();
inline constexpr std::size_t kTinyXmSampleBytes = 64;  // each sample's data
std::size_t TinyXmFirstSampleAt();                     // where the first sample's data begins

// PCM WAVE files: 8-bit unsigned mono, or 16-bit signed interleaved.
Bytes Wave8(int rate, std::span<const std::uint8_t> samples);
Bytes Wave16(int rate, int channels, std::span<const std::int16_t> samples);

// A 16-bit WAVE file of `frames` frames of silence, sparse where the file
// system allows: long files at no cost.
void WriteSilentWave16(const std::filesystem::path& path, int rate, int channels, std::uint64_t frames);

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
