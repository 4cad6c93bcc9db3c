// render-frames <output-dir>
//   Plays the intro on in-memory backends and writes chosen frames as PPM
//   files named scene<N>-<frame>.ppm. The text canvas is the real one.
// render-frames --timeline <output-dir> <seconds> <frame>...
//   Plays the first seconds as `mini-intro --record` does (60 frames a
//   second, a tick after every 60, the autopilot steering, the mixer at
//   48 kHz pulled 800 samples a frame) and writes frame-<n>.ppm for each
//   chosen frame (counted from 1) and the sound as sound.raw (16-bit
//   little-endian stereo): the reference a recording is checked against.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "game/autopilot.h"
#include "intro/program_vars.h"
#include "platform/sdl/sdl_text.h"
#include "platform/virtual_keys.h"
#include "support/intro_harness.h"

namespace {

bool WritePpm(const std::filesystem::path& path, const Surface& s) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", s.width, s.height);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const Rgb c = UnmapRgb(s.format, s.Pixel(x, y));
      const unsigned char rgb[3] = {c.r, c.g, c.b};
      std::fwrite(rgb, 1, 3, f);
    }
  }
  return std::fclose(f) == 0;
}

constexpr int kFramesPerSecond = 60;
constexpr int kSampleRate = 48000;  // Hz
constexpr int kSamplesPerFrame = kSampleRate / kFramesPerSecond;

int Timeline(const std::filesystem::path& out, int seconds, const std::vector<int>& chosen) {
  SdlTextRenderer text(EmbeddedAsset("fonts/canvas.ttf"));
  HeadlessIntro intro(text);
  if (!intro.audio.Open(kSampleRate)) return 1;
  intro.Start();
  std::FILE* sound = std::fopen((out / "sound.raw").c_str(), "wb");
  if (sound == nullptr) return 1;
  for (int frame = 1; frame <= seconds * kFramesPerSecond; ++frame) {
    intro.input.ReleaseAll();
    for (int key : AutopilotKeys(Player, Gifts)) intro.input.Hold({key});
    intro.Frames(1);
    const auto samples = intro.audio.Pull(kSamplesPerFrame);
    std::fwrite(samples.data(), sizeof(samples[0]), samples.size(), sound);
    intro.audio.captured.clear();
    for (int wanted : chosen) {
      const std::filesystem::path path = out / ("frame-" + std::to_string(frame) + ".ppm");
      if (wanted == frame && !WritePpm(path, intro.draw.lastFrame.View())) return 1;
    }
    if (frame % kFramesPerSecond == 0) intro.Ticks(1);
  }
  return std::fclose(sound) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--timeline") {
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    std::vector<int> chosen;
    for (int i = 4; i < argc; ++i) chosen.push_back(std::atoi(argv[i]));
    return Timeline(out, std::atoi(argv[3]), chosen);
  }
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: render-frames <output-dir>\n"
                 "       render-frames --timeline <output-dir> <seconds> <frame>...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);

  SdlTextRenderer text(EmbeddedAsset("fonts/canvas.ttf"));
  HeadlessIntro intro(text);
  intro.Start();
  const auto shot = [&](const char* name) {
    const std::filesystem::path path = out / (std::string(name) + ".ppm");
    if (!WritePpm(path, intro.draw.lastFrame.View())) {
      std::fprintf(stderr, "render-frames: cannot write %s\n", path.c_str());
      std::exit(1);
    }
  };

  intro.Frames(40), shot("scene0-fading-in");
  intro.Frames(100), shot("scene0-title");
  intro.GoTo(1, 13), intro.Frames(120), shot("scene1-presents");
  intro.GoTo(2, 21), intro.Frames(60), shot("scene2-spiral-start");
  intro.Frames(170), shot("scene2-spiral");
  intro.GoTo(3, 31);
  intro.input.Hold({kVkRight});
  intro.Frames(45);
  intro.input.ReleaseAll();
  intro.Frames(700), shot("scene3-landscape");
  intro.GoTo(4, 0), intro.Frames(80), shot("scene4-closing");
  return 0;
}
