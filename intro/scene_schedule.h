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

constexpr const char* SceneName(IntroScene scene) {
  constexpr std::array<const char*, kSceneCount> kNames = {"title", "caption", "spiral", "landscape",
                                                           "closing"};
  return scene < kSceneCount ? kNames[scene] : "none";
}
