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

namespace {

// The warm-up: past the fades, and long enough for a browser to have
// compiled the hot code with its optimising tier (in the background).
constexpr int kWarmUpFrames = 300;
constexpr std::chrono::milliseconds kWarmUpTime{250};
// A whole turn of the spiral (it turns by 1/256 each frame): its cost
// depends on the angle, so every round sees the same angles.
constexpr int kDefaultFramesPerRound = 256;
constexpr int kDefaultRounds = 9;
constexpr int kMaxCount = 100000;

struct Timing {
  double medianUs;
  double minUs;
  double setupMs;     // the window made and its first frame drawn
  std::size_t boxes;  // shown by the intro on its way (a module not found, ...)
};

Timing TimeScene(IntroScene scene, bool fullScreen, int framesPerRound, int rounds) {
  const auto setupStart = std::chrono::steady_clock::now();
  BlockTextRenderer text;
  OffscreenIntro intro(text, HeldSceneSettings());
  if (!intro.Running()) return {0, 0, 0, intro.Boxes().boxes.size()};
  intro.NextFrame();  // shown, its surface set up
  const std::chrono::duration<double, std::milli> setup = std::chrono::steady_clock::now() - setupStart;
  intro.HoldScene(scene, kSceneStills[scene].shown, fullScreen);
  const auto warmUpEnd = std::chrono::steady_clock::now() + kWarmUpTime;
  for (int i = 0; i < kWarmUpFrames || std::chrono::steady_clock::now() < warmUpEnd; ++i) intro.NextFrame();

  std::vector<double> perFrameUs;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < framesPerRound; ++i) intro.Session().RunFrame();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    perFrameUs.push_back(spent.count() / framesPerRound);
  }
  std::sort(perFrameUs.begin(), perFrameUs.end());
  return {perFrameUs[perFrameUs.size() / 2], perFrameUs.front(), setup.count(), intro.Boxes().boxes.size()};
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
  std::string setups;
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
      setups += (first ? "" : ",") + std::to_string(t.setupMs);
      char entry[200];
      std::snprintf(entry, sizeof entry,
                    "%s{\"scene\":%d,\"name\":\"%s\",\"format\":\"%s\",\"us\":%.2f,\"min_us\":%.2f}",
                    first ? "" : ",", number, SceneName(scene), fullScreen ? "RGB565" : "XRGB8888",
                    t.medianUs, t.minUs);
      json += entry;
      first = false;
    }
  }
  // The first setup includes what runs only once (in a browser: compiling
  // the code it reaches).
  json += "],\"setup_ms\":[" + setups + "],\"boxes\":" + std::to_string(boxes) + "}";
  std::puts(json.c_str());
  return 0;
}
