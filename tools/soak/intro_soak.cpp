// intro-soak <frames> [scene...]
// Runs each scene (all five by default) for <frames> frames headless and
// fails when the resident memory grows past a warm-up or a counter leaves
// its range. Built with the sanitizers, any overflow on the way stops it too.
// The scene clock is held where the scene is: only frames go by.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/offscreen_intro.h"
#include "platform/drivers/offscreen/block_text.h"

namespace {

constexpr long kAllowedGrowthKb = 256;  // allocator noise, not a leak

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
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
  if (scenes.empty()) scenes = {kSceneTitle, kSceneCaption, kSceneSpiral, kSceneLandscape, kSceneClosing};

  int failures = 0;
  for (const int number : scenes) {
    if (number < 0 || number >= kSceneCount) {
      std::fprintf(stderr, "intro-soak: no scene %d\n", number);
      return 2;
    }
    const auto scene = static_cast<IntroScene>(number);
    BlockTextRenderer text;
    OffscreenIntro intro(text, HeldSceneSettings());
    // Held where the scene's counters keep moving, so their ends are met.
    intro.HoldScene(scene, kSceneStills[scene].moving);
    const long long warmUp = frames / 10;
    const auto run = [&](long long count) {
      for (long long i = 0; i < count; ++i) intro.NextFrame();
    };
    run(warmUp);
    const long before = ResidentKb();
    run(frames - warmUp);
    const long after = ResidentKb();
    const bool inRange = intro.Session().CountersInRange();
    const bool steady = after - before <= kAllowedGrowthKb;
    std::printf("scene %d (%s): %lld frames, resident %ld kB -> %ld kB, counters %s\n", number,
                SceneName(scene), frames, before, after, inRange ? "in range" : "OUT OF RANGE");
    if (!inRange || !steady) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
