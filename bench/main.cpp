// One benchmark run over every measured operation; ours/peer ratios at the end.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"

std::vector<std::pair<std::string, std::string>> RegisterSurfaceBenchmarks();

int main(int argc, char** argv) {
  const auto pairs = RegisterSurfaceBenchmarks();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(pairs);
  benchmark::Shutdown();
  return 0;
}
