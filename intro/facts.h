#pragma once
// What the front ends (the program, the page, the offscreen runs, the tools)
// and the tests know of the intro, each written here once: the titles, the
// picture's size, the track files, the keys, the scene schedule with the
// moments worth holding, the canvas texts and the ranges of the counters the
// scenes move. The intro reads them from here too. Plain constants only: the
// page's build reads them (tools/page_facts) without the intro's code.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/display_mode.h"
#include "platform/engine/virtual_keys.h"

// --- Titles

// The application's title: the intro window's caption, and the caption of
// the exception box.
inline constexpr const char* kApplicationTitle = "MINI-INTRO: Gift for Q-Mirra";
// Added to the caption while the window is not active.
inline constexpr const char* kPauseSuffix = " [Pause]";
// The setup dialog's caption.
inline constexpr const char* kSetupCaption = "MINI-INTRO: Gift for Q'Mirra - SETUP";

// --- The picture

// The window's drawing surface: 320 x 240, and 16 bits per pixel in full
// screen. The drivers' windows and pictures are made this size.
inline constexpr DisplayMode kIntroSurfaceMode{320, 240, 16};

// --- The tracks

inline constexpr int kTrackCount = 7;  // the modules, on the keys 1 to 7
// The files the tracks are loaded from, by bare name from the current
// folder (the design's program-wide TrackFileNames).
inline constexpr std::array<const char*, kTrackCount> TrackFileNames = {
    "qzmus1.xm", "qzmus2.xm", "qzmus3.xm", "qzmus4.xm", "qzmus5.xm", "qzmus6.xm", "qzmus7.xm",
};

// --- The keys, as virtual-key codes

inline constexpr std::uint8_t kCloseKey = kVkEscape;       // ends the intro
inline constexpr std::uint8_t kFullScreenKey = kVkReturn;  // with Alt: to full screen and back
// The four directions that steer the Player, each on three keys.
struct SteerKeys {
  std::uint8_t up, down, left, right;
};
inline constexpr std::array<SteerKeys, 3> kSteerKeys = {{
    {kVkW, kVkS, kVkA, kVkD},
    {kVkUp, kVkDown, kVkLeft, kVkRight},
    {kVkNumpad8, kVkNumpad2, kVkNumpad4, kVkNumpad6},
}};
inline constexpr const SteerKeys& kArrowKeys = kSteerKeys[1];
// Tracks 1 to 7 on the digits of the main row; Space doubles as 1.
inline constexpr std::array<std::uint8_t, kTrackCount> kTrackKeys = {
    kVkDigit1, kVkDigit2, kVkDigit3, kVkDigit4, kVkDigit5, kVkDigit6, kVkDigit7,
};
inline constexpr std::uint8_t kFirstTrackAlsoKey = kVkSpace;

// Every key the intro acts on; the others are left to whatever surrounds it.
inline constexpr std::array<std::uint8_t, 2 + 4 * kSteerKeys.size() + kTrackCount + 1> kIntroKeys = [] {
  std::array<std::uint8_t, 2 + 4 * kSteerKeys.size() + kTrackCount + 1> keys{};
  std::size_t at = 0;
  keys[at++] = kCloseKey;
  keys[at++] = kFullScreenKey;
  for (const SteerKeys& set : kSteerKeys) {
    for (const std::uint8_t key : {set.up, set.down, set.left, set.right}) keys[at++] = key;
  }
  for (const std::uint8_t key : kTrackKeys) keys[at++] = key;
  keys[at++] = kFirstTrackAlsoKey;
  return keys;
}();

// --- The scenes and when they come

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

// The phases inside the scenes, in seconds into each. The title and the
// caption fade in until `holdFrom`, stand opaque until `fadeOutFrom`, then
// fade out.
struct FadePhases {
  int holdFrom;
  int fadeOutFrom;
};
inline constexpr std::array<FadePhases, 2> kFadePhases = {{
    {5, 8},  // title
    {3, 6},  // caption
}};
// The spiral's two pictures slide in (and rest) until this second, hold
// still in it and slide out after it.
inline constexpr int kSpiralSlideOutSecond = 5;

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
    {6, 2},  // title: opaque, and fading in
    {4, 4},  // caption: opaque
    {3, 7},  // spiral: its pictures at rest, and sliding out
    {9, 9},  // landscape: the game, whose frames never stop moving
    {0, 0},  // closing: it comes by winning, not by the clock
}};
static_assert(kFadePhases[0].holdFrom <= kSceneStills[kSceneTitle].shown &&
              kSceneStills[kSceneTitle].shown < kFadePhases[0].fadeOutFrom);
static_assert(kSceneStills[kSceneTitle].moving < kFadePhases[0].holdFrom);
static_assert(kFadePhases[1].holdFrom <= kSceneStills[kSceneCaption].shown &&
              kSceneStills[kSceneCaption].shown < kFadePhases[1].fadeOutFrom);
static_assert(kSceneStills[kSceneSpiral].shown < kSpiralSlideOutSecond &&
              kSceneStills[kSceneSpiral].moving > kSpiralSlideOutSecond);

constexpr const char* SceneName(IntroScene scene) {
  constexpr std::array<const char*, kSceneCount> kNames = {"title", "caption", "spiral", "landscape",
                                                           "closing"};
  return scene < kSceneCount ? kNames[scene] : "none";
}

// --- The canvas texts

// Every text the intro writes on the canvas in plain type. Where the canvas
// font cannot travel (the page), these are drawn once, when the program is
// built, and carried as masks.
inline constexpr std::string_view kExitHint = "Press ESC to Exit...";
inline constexpr std::array<std::string_view, 1> kCanvasTexts = {kExitHint};

// --- The counters the scenes move every frame

// Each stays in its range however long a scene runs: the scenes keep them
// there by these bounds.
struct CounterRange {
  std::int32_t min, max;
  constexpr bool Holds(std::int32_t value) const { return value >= min && value <= max; }
};
// The landscape's layers, back to front, move left and go back to 0 once a
// copy's width has passed.
inline constexpr std::array<CounterRange, 4> kLayerOffsetRanges = {
    {{-234, 0}, {-61, 0}, {-61, 0}, {-127, 0}}};
// The glider turns 2 pixels past its turning points, -500 and 640.
inline constexpr CounterRange kPlaneXRange{-502, 642};
inline constexpr CounterRange kPlaneFrameRange{0, 3};  // its four patterns
// The scroller starts again at the right edge once the whole greeting (851
// glyphs of 22 pixels) has gone by.
inline constexpr CounterRange kScrollXRange{-18722, kIntroSurfaceMode.width};
inline constexpr CounterRange kRocketFrameRange{0, 2};  // its three patterns
inline constexpr CounterRange kRocketTickRange{0, 2};   // frames of a pattern, less one
// The title scenes' fade, up to the opaque copy; the closing picture's.
inline constexpr CounterRange kFadeAlphaRange{0, 254};
inline constexpr CounterRange kFinalAlphaRange{0, 255};
