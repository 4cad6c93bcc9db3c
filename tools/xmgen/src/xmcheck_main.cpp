// xmcheck <modules-dir> [--wav <dir>]
// Loads qzmus1.xm .. qzmus7.xm with libopenmpt (the player the program uses),
// checks each against the titles listed in TITLES.txt beside them, renders it
// once through and reports level figures; optionally writes the renders as
// WAV files for listening. Exits non-zero when a module breaks a rule.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "wav_file.h"

namespace {

constexpr int kSongCount = 7;
constexpr int kRenderRate = 22050;    // Hz
constexpr double kMinSeconds = 60.0;  // before the song loops
constexpr double kMaxSeconds = 180.0;
constexpr int kMinChannels = 4;
constexpr int kMaxChannels = 8;
constexpr double kQuietWindow = 0.1;      // seconds per loudness window
constexpr double kQuietLevel = 0.003;     // RMS below this (about -50 dBFS) counts as silence
constexpr double kMaxQuietSeconds = 2.0;  // longest silence allowed inside a song

struct Levels {
  double peak = 0;
  double rmsDb = 0;
  double longestQuiet = 0;  // seconds
};

std::vector<std::string> readTitles(const std::filesystem::path& file) {
  // Lines read "N Title — description"; the title ends at the dash.
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> titles(kSongCount);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int number = 0;
    if (!(fields >> number) || number < 1 || number > kSongCount) continue;
    std::string rest;
    std::getline(fields >> std::ws, rest);
    size_t dash = rest.find(" \xE2\x80\x94 ");  // em dash
    titles[number - 1] = rest.substr(0, dash);
  }
  return titles;
}

Levels measure(const std::vector<float>& stereo) {
  Levels l;
  double sum = 0;
  for (float v : stereo) {
    l.peak = std::max(l.peak, static_cast<double>(std::fabs(v)));
    sum += static_cast<double>(v) * v;
  }
  l.rmsDb = 20.0 * std::log10(std::sqrt(sum / std::max<size_t>(1, stereo.size())) + 1e-12);
  const size_t window = static_cast<size_t>(kQuietWindow * kRenderRate) * 2;
  double run = 0;
  for (size_t start = 0; start + window <= stereo.size(); start += window) {
    double e = 0;
    for (size_t i = start; i < start + window; ++i) e += static_cast<double>(stereo[i]) * stereo[i];
    run = std::sqrt(e / window) < kQuietLevel ? run + kQuietWindow : 0.0;
    l.longestQuiet = std::max(l.longestQuiet, run);
  }
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--wav")) {
    std::fprintf(stderr, "usage: xmcheck <modules-dir> [--wav <dir>]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  int failures = 0;
  try {
    const std::vector<std::string> titles = readTitles(dir / "TITLES.txt");
    std::printf("%-2s %-20s %3s %8s %6s %8s %6s\n", "#", "title", "ch", "seconds", "peak", "rms dB", "quiet");
    for (int n = 1; n <= kSongCount; ++n) {
      const std::string name = "qzmus" + std::to_string(n) + ".xm";
      std::ifstream file(dir / name, std::ios::binary);
      std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      if (data.empty()) {
        std::printf("%s: missing or empty\n", name.c_str());
        ++failures;
        continue;
      }
      std::ostringstream log;  // keeps libopenmpt's chatter off the console
      openmpt::module mod(data, log);
      const std::string title = mod.get_metadata("title");
      const int channels = mod.get_num_channels();
      const double seconds = mod.get_duration_seconds();

      std::vector<float> stereo;
      std::vector<float> buffer(2 * 4096);
      while (size_t frames = mod.read_interleaved_stereo(kRenderRate, 4096, buffer.data()))
        stereo.insert(stereo.end(), buffer.begin(), buffer.begin() + static_cast<long>(frames) * 2);
      const Levels levels = measure(stereo);
      std::printf("%-2d %-20s %3d %8.1f %6.3f %8.1f %6.1f\n", n, title.c_str(), channels, seconds,
                  levels.peak, levels.rmsDb, levels.longestQuiet);

      std::vector<std::string> problems;
      if (title != titles[n - 1]) problems.push_back("title is not \"" + titles[n - 1] + "\"");
      if (channels < kMinChannels || channels > kMaxChannels) problems.push_back("channel count");
      if (seconds < kMinSeconds || seconds > kMaxSeconds) problems.push_back("duration");
      if (levels.peak >= 1.0) problems.push_back("clips");
      if (levels.longestQuiet > kMaxQuietSeconds) problems.push_back("long silence");
      for (const std::string& p : problems) std::printf("   %s: %s\n", name.c_str(), p.c_str());
      failures += static_cast<int>(problems.size());

      if (argc == 4) {
        std::filesystem::create_directories(argv[3]);
        xmgen::writeWavStereo16(
            (std::filesystem::path(argv[3]) / ("qzmus" + std::to_string(n) + ".wav")).string(), kRenderRate,
            stereo);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xmcheck: %s\n", e.what());
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
