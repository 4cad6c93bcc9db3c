// intro-soak <frames> [scene...]
// Runs each scene (all five by default) for <frames> frames headless and
// fails when the resident memory grows past a warm-up or a counter leaves
// its range. Built with the sanitizers, any overflow on the way stops it too.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/intro_harness.h"

namespace {

constexpr long kAllowedGrowthKb = 256;  // allocator noise, not a leak

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

bool InRange(const TMainForm& f) {
  const bool layers = f.LayerOffset[0] > -235 && f.LayerOffset[1] > -62 && f.LayerOffset[2] > -62 &&
                      f.LayerOffset[3] > -128 && f.LayerOffset[0] <= 0 && f.LayerOffset[3] <= 0;
  return layers && f.PlaneX >= -502 && f.PlaneX <= 642 && f.PlaneFrame >= 0 && f.PlaneFrame <= 3 &&
         f.ScrollX >= -18722 && f.ScrollX <= 320 && f.RocketFrame >= 0 && f.RocketFrame <= 2 &&
         RocketTick >= 0 && RocketTick <= 2 && FadeAlpha >= 0 && FadeAlpha <= 254 && f.FinalAlpha >= 0 &&
         f.FinalAlpha <= 255 && f.Score >= 0 && f.Score <= 990;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: intro-soak <frames> [scene...]\n");
    return 2;
  }
  const long long frames = std::atoll(argv[1]);
  std::vector<int> scenes;
  for (int i = 2; i < argc; ++i) scenes.push_back(std::atoi(argv[i]));
  if (scenes.empty()) scenes = {0, 1, 2, 3, 4};

  int failures = 0;
  for (const int scene : scenes) {
    BlockTextRenderer text;
    HeadlessIntro intro(text);
    intro.Start();
    intro.draw.keepFrames = false;
    // The scenes' own seconds: fading in, holding, sliding out, playing.
    static constexpr int kSecond[] = {3, 17, 28, 40, 0};
    intro.GoTo(scene, kSecond[scene]);
    const long long warmUp = frames / 10;
    intro.Frames(warmUp);
    const long before = ResidentKb();
    intro.Frames(frames - warmUp);
    const long after = ResidentKb();
    const bool inRange = InRange(*intro.form);
    const bool steady = after - before <= kAllowedGrowthKb;
    std::printf("scene %d: %lld frames, resident %ld kB -> %ld kB, counters %s\n", scene, frames, before,
                after, inRange ? "in range" : "OUT OF RANGE");
    if (!inRange || !steady) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
