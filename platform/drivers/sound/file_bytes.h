#pragma once
// Opens music files, refusing anything that is not a plain file of a bounded
// size: devices, pipes, directories and link loops never block or run on,
// they fail at once with the code of the sound library. Modules are read
// whole; streams are held open and read as they play.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/drivers/sound/sound_bytes.h"

inline constexpr std::uint64_t kMaxSoundFileBytes = 64ull << 20;  // 64 MiB

// The file's bytes, or an error code: file not found, error loading file,
// or not enough memory for a file above the limit.
struct SoundFileBytes {
  std::vector<std::byte> bytes;
  int error = 0;
};
SoundFileBytes ReadSoundFile(const char* name);

// Streams are read as they play, never whole, so they may be far larger.
inline constexpr std::uint64_t kMaxStreamFileBytes = 2ull << 30;  // 2 GiB

// The same checks, the file then held open for reads as it plays; empty with
// `error` set on failure.
std::unique_ptr<SoundBytes> OpenSoundFile(const char* name, std::uint64_t maxBytes, int& error);
