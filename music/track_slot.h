#pragma once
// One loaded track: a module, or a stream when the file is no module.

#include <array>
#include <cstdint>

#include "platform/backends/sound_library.h"

struct TTrackSlot {
  FMUSIC_MODULE ModuleHandle = 0;
  FSOUND_STREAM StreamHandle = 0;  // consulted only when ModuleHandle is 0
  std::int32_t Channel = -1;       // where the stream was last started; -1 none
  bool Playing = false;            // the last start of this track succeeded
};

inline constexpr int kTrackSlotCount = 512;
using TrackSlots = std::array<TTrackSlot, kTrackSlotCount>;
