#pragma once
// Reads a music file whole, refusing anything that is not a plain file of a
// bounded size: devices, pipes, directories and link loops never block or
// run on, they fail at once with the code of the sound library.

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::uint64_t kMaxSoundFileBytes = 64ull << 20;  // 64 MiB

// The file's bytes, or an error code: file not found, error loading file,
// or not enough memory for a file above the limit.
struct SoundFileBytes {
  std::vector<std::byte> bytes;
  int error = 0;
};
SoundFileBytes ReadSoundFile(const char* name);
