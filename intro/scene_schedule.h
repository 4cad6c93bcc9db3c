#pragma once
// The five scenes, and the seconds of the scene clock at which the timed ones
// begin. The scene clock reads them here, and so does everything else that
// needs to know when a scene starts.

#include <array>
#include <cstdint>
#include <optional>

enum IntroScene : std::uint8_t {
  kSceneTitle,      // the title picture fades in, holds and fades out
  kSceneCaption,    // the caption does the same
  kSceneSpiral,     // the turning spiral with the two sliding pictures
  kSceneLandscape,  // the landscape and the gift game
  kSceneClosing,    // the closing picture, once every gift is caught
};
inline constexpr int kSceneCount = 5;

struct ScheduledScene {
  IntroScene scene;
  std::int32_t startSecond;  // of the scene clock
};

// The timed scenes in order, each lasting until the next one starts. The
// landscape lasts while the game is not won; the closing scene follows the
// winning score, not the clock.
inline constexpr std::array<ScheduledScene, 4> kSceneSchedule = {{
    {kSceneTitle, 1},
    {kSceneCaption, 13},
    {kSceneSpiral, 21},
    {kSceneLandscape, 31},
}};

// The timed scene at `second`; nothing before the first one starts.
constexpr std::optional<IntroScene> TimedSceneAt(std::int32_t second) {
  std::optional<IntroScene> scene;
  for (const ScheduledScene& s : kSceneSchedule) {
    if (second >= s.startSecond) scene = s.scene;
  }
  return scene;
}

// The second a timed scene starts at; nothing for the closing scene.
constexpr std::optional<std::int32_t> SceneStartSecond(IntroScene scene) {
  for (const ScheduledScene& s : kSceneSchedule) {
    if (s.scene == scene) return s.startSecond;
  }
  return std::nullopt;
}

// Moments worth holding each scene at, in seconds into it, for runs that
// stop the scene clock there and let frames go by:
// - `shown`: the scene at its fullest, what a frame of it usually costs (the
//   title and the caption held opaque, the spiral's pictures at rest, the
//   game under way);
// - `moving`: where the scene's counters go on moving however long it is
//   held (the title's fade running up to its cap, the spiral's pictures
//   sliding out for ever), for the long runs that watch them.
struct SceneStill {
  int shown;
  int moving;
};
inline constexpr std::array<SceneStill, kSceneCount> kSceneStills = {{
    {6, 2},  // title: fades in until 5 s in, holds until 8 s in, then fades out
    {4, 4},  // caption: holds from 3 s in until 6 s in
    {3, 7},  // spiral: its pictures slide in (and rest) until 5 s in, out after
    {9, 9},  // landscape: the game, whose frames never stop moving
    {0, 0},  // closing: it comes by winning, not by the clock
}};

constexpr const char* SceneName(IntroScene scene) {
  constexpr std::array<const char*, kSceneCount> kNames = {"title", "caption", "spiral", "landscape",
                                                           "closing"};
  return scene < kSceneCount ? kNames[scene] : "none";
}
