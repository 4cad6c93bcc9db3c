// The sound on the shared device: one playing module with four overlapping
// "Hit" plays mixed for the output, beside libopenmpt's bare render of the
// same module; and the load of all seven modules. Rates are reported as CPU
// seconds per second of audio (core_fraction: 0.01 is one per cent of a core).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "intro/program_vars.h"
#include "platform/dxsound.h"
#include "platform/sound/device_sound_library.h"
#include "support/memory_audio.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMixRate = 22050;                      // samples per second, as the player asks
constexpr std::size_t kHitFrames = 7814;             // one "Hit" at 22050 Hz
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
  MemoryAudioDevice device;
  DeviceSoundLibrary library(device);
  TDXSound sound(device, 22050);  // the waves' rate
  TDXWaveList waves(sound);
  LoadWaves(waves);
  if (!library.FSOUND_Init(kMixRate, 128, 0)) state.SkipWithError("no device");
  const std::vector<char> bytes = BenchModule();
  const FMUSIC_MODULE module = library.LoadSongFromMemory(bytes.data(), bytes.size());
  if (module == 0 || !library.FMUSIC_PlaySong(module)) state.SkipWithError("module did not load");
  TWaveCollectionItem& hit = waves.FindWave("Hit");
  for (auto _ : state) {
    for (int i = 0; i < kOverlappingHits; ++i) hit.PlayWave(false);
    device.captured.clear();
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
  MemoryAudioDevice device;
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

}  // namespace
