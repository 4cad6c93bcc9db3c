// Proves the web builds of the libraries link and run together under Node:
// SDL's version, drivers and software renderer, a module played from memory
// by libopenmpt (and a bad one caught as an exception), a WAV read through
// libsndfile's virtual I/O. Not shipped; tools/web/smoke.sh builds and runs it.
//   node --no-experimental-fetch smoke.js <module.xm>
#include <SDL.h>
#include <sndfile.h>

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

bool check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  return ok;
}

bool has_driver(int count, const char* (*name)(int), const char* wanted) {
  for (int i = 0; i < count; ++i)
    if (std::strcmp(name(i), wanted) == 0) return true;
  return false;
}

bool sdl_checks() {
  bool ok = true;
  SDL_version compiled;
  SDL_version linked;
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
    auto pixel = [&](int x, int y) {
      return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    };
    ok &= check(pixel(0, 0) == 0xff0a141eu && pixel(3, 3) == 0xffc86432u, "SDL software renderer drew");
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

// libsndfile's virtual I/O over a byte buffer.
struct MemoryFile {
  std::vector<unsigned char> bytes;
  sf_count_t pos = 0;
};
sf_count_t mem_length(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); }
sf_count_t mem_seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : sf_count_t(f->bytes.size());
  f->pos = base + offset;
  return f->pos;
}
sf_count_t mem_read(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t left = std::max<sf_count_t>(0, sf_count_t(f->bytes.size()) - f->pos);
  count = std::min(count, left);
  std::memcpy(ptr, f->bytes.data() + f->pos, size_t(count));
  f->pos += count;
  return count;
}
sf_count_t mem_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t mem_tell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

void put_le(std::vector<unsigned char>& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

bool sndfile_checks() {
  // A 16-bit mono WAV of four samples at 8000 Hz, laid out by hand.
  const short kSamples[] = {0, 1000, -1000, 32767};
  const unsigned kRate = 8000;  // Hz
  MemoryFile file;
  auto& b = file.bytes;
  const unsigned data_bytes = sizeof kSamples;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put_le(b, 36 + data_bytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put_le(b, 16, 4);         // fmt chunk size
  put_le(b, 1, 2);          // PCM
  put_le(b, 1, 2);          // channels
  put_le(b, kRate, 4);      // frames per second
  put_le(b, kRate * 2, 4);  // bytes per second
  put_le(b, 2, 2);          // bytes per frame
  put_le(b, 16, 2);         // bits per sample
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put_le(b, data_bytes, 4);
  for (short s : kSamples) put_le(b, static_cast<unsigned short>(s), 2);

  SF_VIRTUAL_IO io{mem_length, mem_seek, mem_read, mem_write, mem_tell};
  SF_INFO info{};
  SNDFILE* in = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!in) return check(false, std::string("libsndfile: ") + sf_strerror(nullptr));
  short back[8] = {};
  sf_count_t got = sf_read_short(in, back, 8);
  sf_close(in);
  bool same = got == 4 && std::equal(std::begin(kSamples), std::end(kSamples), back);
  return check(same && info.samplerate == int(kRate) && info.channels == 1 &&
                   info.format == (SF_FORMAT_WAV | SF_FORMAT_PCM_16),
               std::string("libsndfile read a WAV through virtual I/O (") + sf_version_string() + ")");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: smoke <module.xm>\n");
    return 2;
  }
  bool ok = sdl_checks();
  ok &= openmpt_checks(argv[1]);
  ok &= sndfile_checks();
  std::printf("%s\n", ok ? "OK" : "smoke FAILED");
  return ok ? 0 : 1;
}
