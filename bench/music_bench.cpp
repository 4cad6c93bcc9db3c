// The sound on the shared device: one playing module with four overlapping
// "Hit" plays mixed for the output, beside libopenmpt's bare render of the
// same module; the load of all seven modules; and the open of a long stream
// with the memory it takes. Rates are reported as CPU seconds per second of
// audio (core_fraction: 0.01 is one per cent of a core).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <libopenmpt/libopenmpt.hpp>
#include <map>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "intro/facts.h"
#include "music/music_player.h"
#include "platform/components/dxsound.h"
#include "platform/drivers/offscreen/pulled_audio.h"
#include "platform/drivers/sound/device_sound_library.h"

namespace fs = std::filesystem;

namespace {

// The shared device, mixed when pulled, as a recording pulls it.
class PulledDevice : public PulledAudioDevice {
 public:
  std::span<const std::int16_t> Pull(std::size_t frames) {
    out_.resize(2 * frames);
    AudioDevice::Pull(out_);
    return out_;
  }

 private:
  std::vector<std::int16_t> out_;
};

constexpr std::size_t kHitFrames = 7814;             // one "Hit" at the mix rate
constexpr std::size_t kPassFrames = kHitFrames + 1;  // so each pass's plays end inside it
constexpr int kOverlappingHits = 4;
constexpr double kPassSeconds = static_cast<double>(kPassFrames) / kMixRate;

// The intro's modules beside the program or in the current directory.
fs::path ModuleFolder() {
  std::error_code ignored;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ignored);
  for (const fs::path& dir : {fs::current_path(), exe.parent_path()}) {
    if (fs::exists(dir / TrackFileNames[0])) return dir;
  }
  return {};
}

std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A four-channel module of one looped square wave sounding on every channel,
// for when the intro's own are not at hand.
std::vector<char> GeneratedModule() {
  std::vector<char> mod(20, 0);
  for (int s = 0; s < 31; ++s) {
    std::vector<char> header(30, 0);
    if (s == 0) {
      header[23] = 32;  // 64 bytes
      header[25] = 64;  // volume
      header[29] = 32;  // loop over the whole sample
    } else {
      header[29] = 1;
    }
    mod.insert(mod.end(), header.begin(), header.end());
  }
  mod.push_back(1);
  mod.push_back(127);
  mod.resize(mod.size() + 128, 0);
  for (char c : {'M', '.', 'K', '.'}) mod.push_back(c);
  for (int row = 0; row < 64; ++row) {
    for (int channel = 0; channel < 4; ++channel) {
      const bool note = row == 0;
      for (char b : {char(note ? 1 : 0), char(note ? 0xAC : 0), char(note ? 0x10 : 0), char(0)})
        mod.push_back(b);
    }
  }
  for (int i = 0; i < 64; ++i) mod.push_back(static_cast<char>(i < 32 ? 100 : -100));
  return mod;
}

std::vector<char> BenchModule() {
  const fs::path folder = ModuleFolder();
  return folder.empty() ? GeneratedModule() : ReadAll(folder / TrackFileNames[0]);
}

void ReportCoreFraction(benchmark::State& state) {
  state.counters["core_fraction"] = benchmark::Counter(
      kPassSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MixModuleAndFourHits(benchmark::State& state) {
  PulledDevice device;
  DeviceSoundLibrary library(device);
  TDXSound sound(device, kMixRate);  // the waves' rate
  TDXWaveList waves(sound);
  LoadWaves(waves);
  if (!library.FSOUND_Init(kMixRate, 128, 0)) state.SkipWithError("no device");
  const std::vector<char> bytes = BenchModule();
  const FMUSIC_MODULE module = library.LoadSongFromMemory(bytes.data(), bytes.size());
  if (module == 0 || !library.FMUSIC_PlaySong(module)) state.SkipWithError("module did not load");
  TWaveCollectionItem& hit = waves.FindWave("Hit");
  for (auto _ : state) {
    for (int i = 0; i < kOverlappingHits; ++i) hit.PlayWave(false);
    benchmark::DoNotOptimize(device.Pull(kPassFrames).data());
  }
  ReportCoreFraction(state);
  state.SetLabel(ModuleFolder().empty() ? "generated module" : TrackFileNames[0]);
}
BENCHMARK(BM_MixModuleAndFourHits)->Unit(benchmark::kMicrosecond);

void BM_BareOpenmptRender(benchmark::State& state) {
  const std::vector<char> bytes = BenchModule();
  std::ostringstream log;
  openmpt::module module(bytes.data(), bytes.size(), log);
  module.set_repeat_count(-1);
  std::vector<float> out(2 * kPassFrames);
  for (auto _ : state) {
    benchmark::DoNotOptimize(module.read_interleaved_stereo(kMixRate, kPassFrames, out.data()));
  }
  ReportCoreFraction(state);
}
BENCHMARK(BM_BareOpenmptRender)->Unit(benchmark::kMicrosecond);

void BM_LoadSevenModules(benchmark::State& state) {
  PulledDevice device;
  DeviceSoundLibrary library(device);
  if (!library.FSOUND_Init(kMixRate, 128, 0)) state.SkipWithError("no device");
  const fs::path folder = ModuleFolder();
  const std::vector<char> generated = GeneratedModule();
  for (auto _ : state) {
    std::vector<FMUSIC_MODULE> loaded;
    for (const char* name : TrackFileNames) {
      loaded.push_back(folder.empty() ? library.LoadSongFromMemory(generated.data(), generated.size())
                                      : library.FMUSIC_LoadSong((folder / name).c_str()));
    }
    state.PauseTiming();
    for (FMUSIC_MODULE m : loaded) {
      if (m == 0) state.SkipWithError("a module did not load");
      library.FMUSIC_FreeSong(m);
    }
    state.ResumeTiming();
  }
  state.SetLabel(folder.empty() ? "generated modules" : "the intro's modules");
}
BENCHMARK(BM_LoadSevenModules)->Unit(benchmark::kMillisecond);

constexpr int kStreamFileRate = 44100;  // CD rate, stereo, 16 bits
constexpr int kStreamBlockFrames = 4096;
constexpr double kMebibyte = 1024.0 * 1024.0;
constexpr std::size_t kPullFrames = 512;             // one callback's worth
constexpr std::size_t kPlayedFrames = 2 * kMixRate;  // played before memory is read

// Long WAV files, written once into a temporary folder that goes at exit.
class StreamFiles {
 public:
  ~StreamFiles() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  const fs::path& Minutes(int minutes) {
    auto& path = files_[minutes];
    if (path.empty()) path = Write(minutes);
    return path;
  }

 private:
  fs::path Write(int minutes) {
    if (folder_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "intro-bench-streams-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) return {};
      folder_ = pattern;
    }
    const fs::path path = folder_ / (std::to_string(minutes) + "min.wav");
    SF_INFO info{};
    info.samplerate = kStreamFileRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return {};
    std::vector<short> block(2 * kStreamBlockFrames);
    const std::int64_t frames = std::int64_t{minutes} * 60 * kStreamFileRate;
    for (std::int64_t at = 0; at < frames; at += kStreamBlockFrames) {
      for (int f = 0; f < kStreamBlockFrames; ++f) {
        const double t = static_cast<double>(at + f) / kStreamFileRate;
        const auto v = static_cast<short>(8000 * std::sin(2 * std::numbers::pi * 220.0 * t));
        block[2 * f] = v;
        block[2 * f + 1] = static_cast<short>(-v);
      }
      sf_writef_short(file, block.data(), std::min<std::int64_t>(kStreamBlockFrames, frames - at));
    }
    sf_close(file);
    return path;
  }

  fs::path folder_;
  std::map<int, fs::path> files_;
};

StreamFiles& LongWaves() {
  static StreamFiles files;
  return files;
}

// Resident and peak resident memory of the process, from /proc.
double StatusMebibytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::strlen(field), nullptr) / 1024.0;
  }
  return 0.0;
}

// Starts the peak over from the present resident size.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Heap in use, mapped blocks included: unlike the resident size, not
// hidden by memory that an earlier open freed and this one reuses.
double HeapMebibytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / kMebibyte;
}

struct StreamFootprint {
  double heap = 0.0, resident = 0.0, peak = 0.0;  // MiB added
  int error = 0;
};

// A stream opened and played for two seconds, the memory it added read then:
// in use on the heap, resident, and the resident peak since before the open.
StreamFootprint PlayAndMeasure(DeviceSoundLibrary& library, PulledDevice& device, const fs::path& file) {
  StreamFootprint footprint;
  const double heap = HeapMebibytes(), resident = StatusMebibytes("VmRSS:");
  ResetPeakResident();
  const FSOUND_STREAM stream = library.FSOUND_Stream_OpenFile(file.c_str(), 306, 0);
  if (stream == 0) {
    footprint.error = library.FSOUND_GetError();
    return footprint;
  }
  library.FSOUND_Stream_Play(FSOUND_FREE, stream);
  for (std::size_t played = 0; played < kPlayedFrames; played += kPullFrames) {
    device.Pull(kPullFrames);
  }
  footprint.heap = HeapMebibytes() - heap;
  footprint.resident = StatusMebibytes("VmRSS:") - resident;
  footprint.peak = StatusMebibytes("VmHWM:") - resident;
  library.FSOUND_Stream_Close(stream);
  return footprint;
}

// The open of a stream of a 1- or 10-minute file. Its memory is read once,
// at the first open: for resident figures untouched by earlier runs, run
// each size in a process of its own (--benchmark_filter=.../minutes:10$).
void BM_OpenLongStream(benchmark::State& state) {
  const auto minutes = static_cast<int>(state.range(0));
  const fs::path file = LongWaves().Minutes(minutes);
  PulledDevice device;
  DeviceSoundLibrary library(device);
  if (file.empty() || !library.FSOUND_Init(kMixRate, 128, 0)) state.SkipWithError("no file or no device");
  // Measured at the first call only: Google Benchmark calls again for the
  // timed run, into a heap that the first call left behind.
  static std::map<int, StreamFootprint> footprints;
  if (!footprints.contains(minutes)) footprints[minutes] = PlayAndMeasure(library, device, file);
  const StreamFootprint footprint = footprints[minutes];
  if (footprint.error != 0) {
    state.SkipWithError(("the stream did not open: error " + std::to_string(footprint.error)).c_str());
  }
  for (auto _ : state) {
    const FSOUND_STREAM stream = library.FSOUND_Stream_OpenFile(file.c_str(), 306, 0);
    state.PauseTiming();
    library.FSOUND_Stream_Close(stream);
    state.ResumeTiming();
  }
  state.counters["file_MiB"] = static_cast<double>(fs::file_size(file)) / kMebibyte;
  state.counters["heap_MiB"] = footprint.heap;
  state.counters["resident_MiB"] = footprint.resident;
  state.counters["peak_MiB"] = footprint.peak;
}
BENCHMARK(BM_OpenLongStream)->Arg(1)->Arg(10)->ArgName("minutes")->Unit(benchmark::kMillisecond);

}  // namespace
