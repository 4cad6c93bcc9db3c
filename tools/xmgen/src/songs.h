// The seven songs, in the order the program's number keys select them.
#pragma once

#include "xm_module.h"

namespace xmgen {

Module composeBirthdayChip();
Module composeTealNight();
Module composeDawnRunner();
Module composeGiftBoxFunk();
Module composeMusicBoxWaltz();
Module composePagodaDreams();
Module composeCandleRush();

using Composer = Module (*)();
inline constexpr Composer kSongs[] = {
    composeBirthdayChip,  composeTealNight,    composeDawnRunner, composeGiftBoxFunk,
    composeMusicBoxWaltz, composePagodaDreams, composeCandleRush,
};

}  // namespace xmgen
