// render-frames <output-dir>
//   Plays the intro headless and writes chosen frames of every scene as PPM
//   files named scene<N>-<name>.ppm. The canvas text is the real font.
// render-frames --timeline <output-dir> <seconds> <frame>...
//   Plays the first seconds exactly as `mini-intro --record` does (the same
//   offscreen run: 60 frames a second, a tick after every 60, the autopilot
//   steering, the mixer at 48 kHz pulled 800 samples a frame) and writes
//   frame-<n>.ppm for each chosen frame (counted from 1) and the sound as
//   sound.raw (16-bit little-endian stereo): the reference a recording is
//   checked against.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/offscreen_intro.h"
#include "assets/embedded.h"
#include "platform/drivers/sdl/sdl_text.h"
#include "platform/engine/virtual_keys.h"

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

int Timeline(const std::filesystem::path& out, int seconds, const std::vector<int>& chosen) {
  SdlTextRenderer text(CanvasFont());
  const OffscreenIntroSettings settings;  // as the recorder's
  OffscreenIntro intro(text, settings);
  std::FILE* sound = std::fopen((out / "sound.raw").c_str(), "wb");
  if (sound == nullptr) return 1;
  for (int frame = 1; frame <= seconds * settings.framesPerSecond; ++frame) {
    const std::optional<IntroFrame> drawn = intro.NextFrame();
    if (!drawn) return 1;
    std::fwrite(drawn->sound.data(), sizeof(drawn->sound[0]), drawn->sound.size(), sound);
    for (int wanted : chosen) {
      const std::filesystem::path path = out / ("frame-" + std::to_string(frame) + ".ppm");
      if (wanted == frame && !WritePpm(path, drawn->picture)) return 1;
    }
  }
  intro.Finish();
  return std::fclose(sound) == 0 ? 0 : 1;
}

// Scenes and the moments shown of them: the name, the scene, seconds into
// it, frames run there (the first with the right arrow held for a while).
struct Shot {
  const char* name;
  IntroScene scene;
  int seconds;
  int frames;
};

constexpr Shot kShots[] = {
    {"scene0-fading-in", kSceneTitle, 0, 40},   {"scene0-title", kSceneTitle, 0, 100},
    {"scene1-presents", kSceneCaption, 0, 120}, {"scene2-spiral-start", kSceneSpiral, 0, 60},
    {"scene2-spiral", kSceneSpiral, 0, 170},    {"scene3-landscape", kSceneLandscape, 0, 745},
    {"scene4-closing", kSceneClosing, 0, 80},
};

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

  SdlTextRenderer text(CanvasFont());
  OffscreenIntroSettings settings;
  settings.autopilot = false;  // the shots steer by hand
  OffscreenIntro intro(text, settings);
  // The scene clock is moved by hand: every shot stands at a chosen moment.
  for (const Shot& shot : kShots) {
    if (intro.Session().Scene() != shot.scene) intro.Session().SkipToScene(shot.scene, shot.seconds);
    const bool steer = shot.scene == kSceneLandscape;
    const std::filesystem::path path = out / (std::string(shot.name) + ".ppm");
    for (int i = 0; i < shot.frames; ++i) {
      if (steer && i < 45) intro.Input().Hold({kVkRight});  // the sled moves off its start
      const std::optional<IntroFrame> frame = intro.NextFrame();
      if (!frame || (i + 1 == shot.frames && !WritePpm(path, frame->picture))) {
        std::fprintf(stderr, "render-frames: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}
