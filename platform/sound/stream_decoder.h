#pragma once
// Sound files (WAV, FLAC, Ogg Vorbis, MP3 and whatever else libsndfile reads)
// decoded whole from bytes in memory, at most two channels, resampled to the
// mix rate.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/pcm_clip.h"

// Decoded samples allowed for one stream before it counts as too large:
// about twelve minutes of 44.1 kHz stereo.
inline constexpr std::uint64_t kMaxStreamSamples = 64ull << 20;

struct DecodedStream {
  std::optional<PcmClip> clip;
  int error = 0;  // the sound library's code when `clip` is empty
};

DecodedStream DecodeStream(std::span<const std::byte> bytes, int mixRate);
