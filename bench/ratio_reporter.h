#pragma once
// A console reporter that also remembers each benchmark's CPU time per
// iteration, so a run can print how our operations compare with their peers.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        nanoseconds_[run.benchmark_name()] =
            run.GetAdjustedCPUTime() * (run.time_unit == benchmark::kMicrosecond   ? 1e3
                                        : run.time_unit == benchmark::kMillisecond ? 1e6
                                                                                   : 1.0);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints ours / peer for every pair whose both halves ran.
  void PrintRatios(const std::vector<std::pair<std::string, std::string>>& pairs) const {
    std::printf("\n%-44s %-44s %10s\n", "ours", "peer", "ours/peer");
    for (const auto& [ours, peer] : pairs) {
      const auto a = nanoseconds_.find(ours), b = nanoseconds_.find(peer);
      if (a == nanoseconds_.end() || b == nanoseconds_.end() || b->second <= 0) continue;
      std::printf("%-44s %-44s %9.2fx\n", ours.c_str(), peer.c_str(), a->second / b->second);
    }
  }

  double Nanoseconds(const std::string& name) const {
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
};
