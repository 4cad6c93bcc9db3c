#pragma once
// Reads the PCM samples of a RIFF WAVE file held in memory: 8-bit unsigned
// or 16-bit signed, mono or stereo, the forms the wave list carries.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/engine/pcm_clip.h"

// Nothing when the bytes are no PCM wave of those forms. A data chunk cut
// short by the end of the file yields the samples that are there.
std::optional<PcmClip> DecodeRiffWave(std::span<const std::uint8_t> bytes);
