/*
 * Gives the shared sprite pointers and counters static storage, null or zero before any code runs,
 * beside the track names.
 */
#include "intro/program_vars.h"

TMySprite* Player = nullptr;
std::array<TEnemySprite*, kGiftCount> Gifts{};
std::int32_t RocketTick = 0;
std::int32_t FadeAlpha = 0;
std::uint8_t CurrentScene = 0;
std::int32_t CurrentTrack = 0;
const std::array<const char*, kTrackCount> TrackFileNames = {
    "qzmus1.xm", "qzmus2.xm", "qzmus3.xm", "qzmus4.xm", "qzmus5.xm", "qzmus6.xm", "qzmus7.xm",
};
