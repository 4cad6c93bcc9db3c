// xmcheck <modules-dir> [--wav <dir>]
// Loads qzmus1.xm .. qzmus7.xm with libopenmpt (the player the program uses),
// checks each against the titles listed in TITLES.txt beside them, renders it
// once through to its loop point and reports how it sounds in numbers:
// loudness, loudness range, the opening against the whole, stereo width,
// spectral balance, peak. Optionally writes the renders as WAV files.
// Exits non-zero when a module breaks a rule.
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

#include "loudness.h"
#include "wav_file.h"

namespace {

constexpr int kSongCount = 7;
constexpr int kRenderRate = xmgen::kMeasureRate;
constexpr double kMinSeconds = 60.0;  // before the song loops
constexpr double kMaxSeconds = 180.0;
constexpr int kMinChannels = 4;
constexpr int kMaxChannels = 8;
constexpr double kQuietWindow = 0.1;      // seconds per loudness window
constexpr double kQuietLevel = 0.003;     // RMS below this (about -50 dBFS) counts as silence
constexpr double kMaxQuietSeconds = 2.0;  // longest silence allowed inside a song
// A track key restarts its song: its first seconds must not sound like a
// lull. Songs are heard one after another, so they stay level with each
// other, and none may collapse to mono.
constexpr double kMaxOpeningDrop = 3.0;     // LU below the song's integrated loudness
constexpr double kMaxLoudnessSpread = 2.0;  // LU between the loudest and quietest song
constexpr double kMaxCorrelation = 0.9;     // left against right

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

// Seconds of the longest stretch below the silence level.
double longestQuiet(const std::vector<float>& stereo) {
  double longest = 0;
  const size_t window = static_cast<size_t>(kQuietWindow * kRenderRate) * 2;
  double run = 0;
  for (size_t start = 0; start + window <= stereo.size(); start += window) {
    double e = 0;
    for (size_t i = start; i < start + window; ++i) e += static_cast<double>(stereo[i]) * stereo[i];
    run = std::sqrt(e / window) < kQuietLevel ? run + kQuietWindow : 0.0;
    longest = std::max(longest, run);
  }
  return longest;
}

// The step in momentary loudness where the song returns to its restart
// point: the 400 ms after the loop against the 400 ms before it. A big jump
// is a seam the listener hears.
double loopSeam(const std::vector<char>& data, size_t firstPassFrames) {
  constexpr size_t kMomentary = kRenderRate * 4 / 10;
  std::ostringstream log;
  openmpt::module mod(data, log);
  mod.set_repeat_count(1);
  std::vector<float> stereo;
  std::vector<float> buffer(2 * 4096);
  while (stereo.size() / 2 < firstPassFrames + kMomentary) {
    size_t frames = mod.read_interleaved_stereo(kRenderRate, 4096, buffer.data());
    if (frames == 0) break;
    stereo.insert(stereo.end(), buffer.begin(), buffer.begin() + static_cast<long>(frames) * 2);
  }
  return xmgen::loudnessOf(stereo, firstPassFrames, kMomentary) -
         xmgen::loudnessOf(stereo, firstPassFrames - kMomentary, kMomentary);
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
    std::printf("%-2s %-16s %2s %6s %6s %6s %5s %6s %5s %6s %5s %6s %6s %5s %5s\n", "#", "title", "ch", "sec",
                "peak", "LUFS", "LRA", "open", "corr", "S/M dB", "mono", ">4k %", "lowmid", "quiet", "seam");
    double loudest = -1e9, quietest = 1e9;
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
      const xmgen::SoundFigures f = xmgen::measureSound(stereo);
      const double seam = loopSeam(data, stereo.size() / 2);
      const double quiet = longestQuiet(stereo);
      loudest = std::max(loudest, f.integratedLufs);
      quietest = std::min(quietest, f.integratedLufs);
      std::printf(
          "%-2d %-16s %2d %6.1f %6.3f %6.1f %5.1f %6.1f %5.2f %6.1f %5.1f %6.2f %5.1f%% %5.1f %5.1f\n", n,
          title.c_str(), channels, seconds, f.peak, f.integratedLufs, f.rangeLu, f.openingLu, f.correlation,
          f.sideBelowMidDb, f.monoDropDb, 100 * f.shareAbove4k, 100 * f.shareLowMid, quiet, seam);

      std::vector<std::string> problems;
      if (title != titles[n - 1]) problems.push_back("title is not \"" + titles[n - 1] + "\"");
      if (channels < kMinChannels || channels > kMaxChannels) problems.push_back("channel count");
      if (seconds < kMinSeconds || seconds > kMaxSeconds) problems.push_back("duration");
      if (f.peak >= 1.0) problems.push_back("clips");
      if (quiet > kMaxQuietSeconds) problems.push_back("long silence");
      if (f.openingLu < -kMaxOpeningDrop) problems.push_back("opens too quietly");
      if (f.correlation > kMaxCorrelation) problems.push_back("nearly mono");
      for (const std::string& p : problems) std::printf("   %s: %s\n", name.c_str(), p.c_str());
      failures += static_cast<int>(problems.size());

      if (argc == 4) {
        std::filesystem::create_directories(argv[3]);
        xmgen::writeWavStereo16(
            (std::filesystem::path(argv[3]) / ("qzmus" + std::to_string(n) + ".wav")).string(), kRenderRate,
            stereo);
      }
    }
    if (loudest - quietest > kMaxLoudnessSpread) {
      std::printf("   songs differ by %.1f LU in loudness\n", loudest - quietest);
      ++failures;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xmcheck: %s\n", e.what());
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
