// One benchmark run over every measured operation; ours/peer ratios at the end.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

std::vector<std::pair<std::string, std::string>> RegisterSurfaceBenchmarks();
std::vector<std::pair<std::string, std::string>> RegisterSceneBenchmarks();

int main(int argc, char** argv) {
  auto pairs = RegisterSurfaceBenchmarks();
  const auto scenes = RegisterSceneBenchmarks();
  pairs.insert(pairs.end(), scenes.begin(), scenes.end());
  // Benchmarks registered where they are defined, with their peers.
  pairs.emplace_back("BM_MixModuleAndFourHits", "BM_BareOpenmptRender");
  pairs.emplace_back("BM_ScrollerDrawFontText", "BM_ScrollerEveryGlyphBlitted");
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(pairs);
  benchmark::Shutdown();
  return 0;
}
