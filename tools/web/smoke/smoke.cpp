// Proves the web builds of the libraries link and run together under Node:
// SDL's version, drivers and software renderer, a module played from memory
// by libopenmpt (and a bad one caught as an exception). Not shipped;
// tools/web/smoke.sh builds and runs it.
//   node --no-experimental-fetch smoke.js <module.xm>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <libopenmpt/libopenmpt.hpp>
#include <string>
#include <vector>

namespace {

// Hands the verdict back so callers can write ok &= check(...). That operator does not
// short-circuit, so the later checks still run and report after a failure.
bool check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  return ok;
}

// SDL lists its compiled-in drivers by index without starting them, so this works before SDL_Init.
// `count` and `name` must be of the same kind, both video or both audio.
bool has_driver(int count, const char* (*name)(int), const char* wanted) {
  for (int i = 0; i < count; ++i)
    if (std::strcmp(name(i), wanted) == 0) return true;
  return false;
}

bool sdl_checks() {
  bool ok = true;
  SDL_version compiled;
  SDL_version linked;
  // SDL_VERSION gives the version of the headers compiled against, SDL_GetVersion that of the
  // library linked in; they must match.
  SDL_VERSION(&compiled);
  SDL_GetVersion(&linked);
  ok &= check(
      compiled.major == linked.major && compiled.minor == linked.minor && compiled.patch == linked.patch,
      "SDL " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
          std::to_string(linked.patch));
  ok &=
      check(has_driver(SDL_GetNumVideoDrivers(), SDL_GetVideoDriver, "emscripten"), "SDL video: emscripten");
  ok &=
      check(has_driver(SDL_GetNumAudioDrivers(), SDL_GetAudioDriver, "emscripten"), "SDL audio: emscripten");
  ok &= check(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0, "SDL_Init(events, timer)");

  // The software renderer draws into a surface without any video driver.
  const int kSize = 8;  // pixels
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer) {
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
    SDL_Rect box{2, 2, 3, 3};
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    // pitch counts bytes and a pixel takes four, so pitch / 4 is the step from row to row.
    auto pixel = [&](int x, int y) {
      return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    };
    // (0, 0) lies outside the box and keeps the clear colour: 10, 20, 30 is 0a 14 1e under a full
    // alpha of ff. The box covers 2 to 4 both ways, so (3, 3) is inside, and 200, 100, 50 is c8 64
    // 32.
    ok &= check(pixel(0, 0) == 0xff0a141eu && pixel(3, 3) == 0xffc86432u, "SDL software renderer drew");
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
  } else {
    ok &= check(false, std::string("SDL software renderer: ") + SDL_GetError());
  }
  SDL_FreeSurface(surface);
  SDL_Quit();
  return ok;
}

bool openmpt_checks(const char* path) {
  bool ok = true;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!check(!bytes.empty(), std::string("read ") + path)) return false;
  try {
    openmpt::module module(bytes);
    const int kRate = 48000;  // Hz
    std::vector<float> left(kRate), right(kRate);
    size_t rendered = 0;
    // read() may return fewer frames than asked for, so go on from where it stopped; 0 means the
    // song is over. A module shorter than one second therefore fails the check below, which wants
    // all 48000 frames.
    while (rendered < left.size()) {
      size_t got =
          module.read(kRate, left.size() - rendered, left.data() + rendered, right.data() + rendered);
      if (got == 0) break;
      rendered += got;
    }
    float peak = 0;
    for (size_t i = 0; i < rendered; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    char line[160];
    std::snprintf(line, sizeof line, "libopenmpt rendered %zu frames of \"%s\" (%.0f s long), peak %.3f",
                  rendered, module.get_metadata("title").c_str(), module.get_duration_seconds(), peak);
    // The peak catches a render of the right length that is silent.
    ok &= check(rendered == left.size() && peak > 0.01f, line);
  } catch (const std::exception& e) {
    ok &= check(false, std::string("libopenmpt: ") + e.what());
  }
  // Loading garbage throws from inside the library; the catch here must see it.
  try {
    std::vector<char> garbage(64, 'x');
    openmpt::module module(garbage);
    ok &= check(false, "libopenmpt accepted garbage");
  } catch (const openmpt::exception& e) {
    ok &= check(true, std::string("libopenmpt's exception caught: ") + e.what());
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: smoke <module.xm>\n");
    return 2;
  }
  bool ok = sdl_checks();
  ok &= openmpt_checks(argv[1]);
  std::printf("%s\n", ok ? "OK" : "smoke FAILED");
  return ok ? 0 : 1;
}
