// scene_timing [frames-per-round] [rounds]
// What one frame of each scene costs to draw, the same program built for
// this machine and for the page (WebAssembly), so the two can be set side by
// side: the intro is brought to each scene as the scene benchmark brings it
// (still clock, no autopilot, no sound mixed, a font-free text renderer),
// run in past its fades, then timed with a steady clock over rounds of
// frames, in the window's 32-bit format and the full screen's 16 bits. The
// median round's cost per frame is printed as one line of JSON.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/offscreen_intro.h"
#include "platform/drivers/offscreen/block_text.h"
#include "platform/engine/virtual_keys.h"

namespace {

// Seconds into each scene: holding, holding, sliding, playing (as the scene
// benchmark has them).
constexpr int kSecondsIn[kSceneCount] = {6, 4, 3, 9, 0};
constexpr int kWarmUpFrames = 300;  // past the fades, and the code warmed up
constexpr int kDefaultFramesPerRound = 50;
constexpr int kDefaultRounds = 9;
constexpr int kMaxCount = 100000;
constexpr std::int32_t kLagCount = 16;  // ms; motion is per frame, as in the benchmark

struct Timing {
  double medianUs;
  double minUs;
  std::size_t boxes;  // shown by the intro on its way (a module not found, ...)
};

Timing TimeScene(IntroScene scene, bool fullScreen, int framesPerRound, int rounds) {
  BlockTextRenderer text;
  OffscreenIntroSettings settings;
  settings.autopilot = false;
  settings.sceneClock = false;
  settings.pullSound = false;
  OffscreenIntro intro(text, settings);
  TMainForm* form = intro.Form();
  if (form == nullptr) return {0, 0, intro.Boxes().boxes.size()};
  intro.NextFrame();  // shown, its surface set up
  if (fullScreen) form->FormKeyDown(kVkReturn, true);
  SkipToScene(*form, scene, kSecondsIn[scene]);
  for (int i = 0; i < kWarmUpFrames; ++i) intro.NextFrame();

  std::vector<double> perFrameUs;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < framesPerRound; ++i) form->DXTimerTimer(kLagCount);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    perFrameUs.push_back(spent.count() / framesPerRound);
  }
  std::sort(perFrameUs.begin(), perFrameUs.end());
  return {perFrameUs[perFrameUs.size() / 2], perFrameUs.front(), intro.Boxes().boxes.size()};
}

// A whole number from 1 to kMaxCount, or the default when not given.
bool ParseCount(int argc, char** argv, int index, int fallback, int& out) {
  if (argc <= index) {
    out = fallback;
    return true;
  }
  char* end = nullptr;
  const long value = std::strtol(argv[index], &end, 10);
  if (end == argv[index] || *end != '\0' || value < 1 || value > kMaxCount) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int framesPerRound = 0;
  int rounds = 0;
  if (argc > 3 || !ParseCount(argc, argv, 1, kDefaultFramesPerRound, framesPerRound) ||
      !ParseCount(argc, argv, 2, kDefaultRounds, rounds)) {
    std::fprintf(stderr, "usage: scene_timing [frames-per-round] [rounds], each a whole number 1..%d\n",
                 kMaxCount);
    return 2;
  }
  std::string json = "{\"frames_per_round\":" + std::to_string(framesPerRound) +
                     ",\"rounds\":" + std::to_string(rounds) + ",\"results\":[";
  std::size_t boxes = 0;
  bool first = true;
  for (bool fullScreen : {false, true}) {
    for (int number = 0; number < kSceneCount; ++number) {
      const auto scene = static_cast<IntroScene>(number);
      Timing t{};
      try {
        t = TimeScene(scene, fullScreen, framesPerRound, rounds);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "scene_timing: scene %d: %s\n", number, e.what());
        return 1;
      }
      boxes += t.boxes;
      char entry[200];
      std::snprintf(entry, sizeof entry,
                    "%s{\"scene\":%d,\"name\":\"%s\",\"format\":\"%s\",\"us\":%.2f,\"min_us\":%.2f}",
                    first ? "" : ",", number, SceneName(scene), fullScreen ? "RGB565" : "XRGB8888",
                    t.medianUs, t.minUs);
      json += entry;
      first = false;
    }
  }
  json += "],\"boxes\":" + std::to_string(boxes) + "}";
  std::puts(json.c_str());
  return 0;
}
