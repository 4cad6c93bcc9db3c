// render-frames <output-dir>
// Plays the intro on in-memory backends and writes chosen frames as PPM
// files named scene<N>-<frame>.ppm. The text canvas is the real one.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "intro/main_form.h"
#include "intro/program_vars.h"
#include "platform/memory_audio.h"
#include "platform/memory_backends.h"
#include "platform/memory_input.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sound/device_sound_library.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render-frames <output-dir>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);

  MemoryDrawBackend draw;
  SdlTextRenderer text;
  MemoryWindow window;
  ScriptedInput input;
  MemoryAudioDevice audio;  // never pulled: the frames are drawn in silence
  DeviceSoundLibrary sound(audio);
  ScriptedSetupDialog setup;
  RecordedBoxes boxes;
  TApplication app(boxes);
  app.Title = kApplicationTitle;
  TMainForm form(app, {draw, text, window, input, audio, sound, setup});
  form.Show();

  int frame = 0;  // frames drawn in the current scene
  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) form.DXTimerTimer(16);
  };
  const auto shot = [&](const char* name) {
    const std::filesystem::path path = out / (std::string(name) + ".ppm");
    if (!WritePpm(path, draw.lastFrame.View())) {
      std::fprintf(stderr, "render-frames: cannot write %s\n", path.c_str());
      std::exit(1);
    }
  };
  const auto tickTo = [&](int second) {
    while (form.SceneSeconds < second) form.Timer1Timer();
    frame = 0;
  };

  run(40), shot("scene0-fading-in");
  run(100), shot("scene0-title");
  tickTo(13), run(120), shot("scene1-presents");
  tickTo(21), run(60), shot("scene2-spiral-start");
  run(170), shot("scene2-spiral");
  tickTo(31);
  input.Hold({0x27 /* right */});
  run(45);
  input.ReleaseAll();
  run(700), shot("scene3-landscape");
  form.Score = 990;
  tickTo(form.SceneSeconds + 1), run(80), shot("scene4-closing");
  return 0;
}
