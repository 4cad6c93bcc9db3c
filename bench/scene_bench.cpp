// What one frame of each scene costs to draw (the presentation left out), in
// the window's 32-bit format and the full screen's 16 bits, beside memset of
// the same back buffer: the least any frame that touches every pixel costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/offscreen_intro.h"
#include "platform/drivers/offscreen/block_text.h"

namespace {

// The intro held on a scene and run in a little, past the fades.
struct Intro {
  BlockTextRenderer text;
  OffscreenIntro intro{text, HeldSceneSettings()};

  Intro(IntroScene scene, bool fullScreen) {
    intro.HoldScene(scene, kSceneStills[scene].shown, fullScreen);
    for (int i = 0; i < 300; ++i) intro.NextFrame();
  }
};

void BM_SceneFrame(benchmark::State& state, IntroScene scene, bool fullScreen) {
  Intro intro(scene, fullScreen);
  for (auto _ : state) {
    intro.intro.Session().RunFrame();
    benchmark::ClobberMemory();
  }
}

void BM_MemsetBackBuffer(benchmark::State& state, bool fullScreen) {
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(320) * 240 * (fullScreen ? 2 : 4));
  for (auto _ : state) {
    std::memset(buffer.data(), 0, buffer.size());
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> RegisterSceneBenchmarks() {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (bool fullScreen : {false, true}) {
    const std::string format = fullScreen ? "/RGB565" : "/XRGB8888";
    const std::string floor = "memset back buffer" + format;
    benchmark::RegisterBenchmark(floor.c_str(), BM_MemsetBackBuffer, fullScreen)
        ->Unit(benchmark::kMicrosecond);
    for (int number = 0; number < kSceneCount; ++number) {
      const auto scene = static_cast<IntroScene>(number);
      const std::string name = "scene " + std::to_string(number) + " frame" + format;
      benchmark::RegisterBenchmark(name.c_str(), BM_SceneFrame, scene, fullScreen)
          ->Unit(benchmark::kMicrosecond);
      pairs.emplace_back(name, floor);
    }
  }
  return pairs;
}
