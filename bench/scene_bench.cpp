// What one frame of each scene costs to draw (the presentation left out), in
// the window's 32-bit format and the full screen's 16 bits, beside memset of
// the same back buffer: the least any frame that touches every pixel costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/virtual_keys.h"
#include "support/intro_harness.h"

namespace {

// The intro brought to a scene and run in a little, past the fades.
struct Intro {
  BlockTextRenderer text;
  HeadlessIntro intro{text};
  TMainForm* form = &intro.Start();

  Intro(int scene, bool fullScreen) {
    intro.draw.keepFrames = false;
    if (fullScreen) form->FormKeyDown(kVkReturn, true);
    static constexpr int kSecond[] = {7, 17, 24, 40, 0};
    intro.GoTo(scene, kSecond[scene]);
    intro.Frames(300);
  }
};

void BM_SceneFrame(benchmark::State& state, int scene, bool fullScreen) {
  Intro intro(scene, fullScreen);
  for (auto _ : state) {
    intro.form->DXTimerTimer(16);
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
    for (int scene = 0; scene <= 4; ++scene) {
      const std::string name = "scene " + std::to_string(scene) + " frame" + format;
      benchmark::RegisterBenchmark(name.c_str(), BM_SceneFrame, scene, fullScreen)
          ->Unit(benchmark::kMicrosecond);
      pairs.emplace_back(name, floor);
    }
  }
  return pairs;
}
