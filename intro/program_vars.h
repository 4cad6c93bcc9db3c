#pragma once
// The program-wide variables beside the intro window. They live here and
// nowhere else; the state set-up gives them their start values.

#include <array>
#include <cstdint>

class TMySprite;
class TEnemySprite;

inline constexpr int kGiftCount = 99;
inline constexpr int kTrackCount = 7;

extern TMySprite* Player;
extern std::array<TEnemySprite*, kGiftCount> Gifts;
extern std::int32_t RocketTick;
extern std::int32_t FadeAlpha;
extern std::uint8_t CurrentScene;
extern std::int32_t CurrentTrack;
extern const std::array<const char*, kTrackCount> TrackFileNames;
