// render-frames <output-dir>
// Plays the intro on in-memory backends and writes chosen frames as PPM
// files named scene<N>-<frame>.ppm. The text canvas is the real one.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/embedded.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render-frames <output-dir>\n");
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
