// Proves the Windows builds of the libraries link and run together: SDL
// video and audio, a module played from memory by libopenmpt, WAV, FLAC, Ogg
// Vorbis and Ogg Opus written and read back through the libsndfile DLL, an
// FLTK window. Not shipped; tools/windows/smoke.sh builds and runs it under Wine.
//   smoke.exe <module.xm> <report file>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <SDL.h>
#include <SDL_ttf.h>
#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <libopenmpt/libopenmpt.hpp>
#include <string>
#include <vector>

namespace {

// Where the results go: main points it at the report file, if one is named, before the first
// check.
std::FILE* report = stdout;

bool check(bool ok, const char* what) {
  std::fprintf(report, "%s: %s\n", ok ? "ok" : "FAILED", what);
  // Flushed at each check, so a crash later on still leaves the results up to that point.
  std::fflush(report);
  return ok;
}

// In-memory file for libsndfile's virtual I/O.
struct MemoryFile {
  std::vector<unsigned char> bytes;
  sf_count_t pos = 0;
};

sf_count_t mem_length(void* user) { return static_cast<MemoryFile*>(user)->bytes.size(); }
// Moves the cursor and returns its new place, as libsndfile expects. With 100 bytes, SEEK_END and
// an offset of -10 give 90.
sf_count_t mem_seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : sf_count_t(f->bytes.size());
  f->pos = base + offset;
  return f->pos;
}
sf_count_t mem_read(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t left = sf_count_t(f->bytes.size()) - f->pos;
  // Near the end the count shrinks to what is left: with 100 bytes and the cursor at 90, a request
  // for 64 yields 10. At or past the end it yields 0.
  if (count > left) count = left < 0 ? 0 : left;
  std::memcpy(ptr, f->bytes.data() + f->pos, size_t(count));
  f->pos += count;
  return count;
}
sf_count_t mem_write(const void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  // Grows only when the write runs past the end, so an encoder that seeks back to patch its header
  // overwrites in place and keeps what follows.
  if (size_t(f->pos + count) > f->bytes.size()) f->bytes.resize(size_t(f->pos + count));
  std::memcpy(f->bytes.data() + f->pos, ptr, size_t(count));
  f->pos += count;
  return count;
}
sf_count_t mem_tell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

// Writes a tenth of a second of a tone at the given rate (Hz) in the given
// format and reads it back.
bool sndfile_round_trip(int format, const char* name, int rate = 22050) {
  SF_VIRTUAL_IO io{mem_length, mem_seek, mem_read, mem_write, mem_tell};
  MemoryFile file;
  std::vector<short> tone(rate / 10);
  // A sawtooth repeating every 50 samples, from -15000 up to 49 * 600 - 15000 = 14400, which fits
  // a short. At 22050 Hz that is a tone of 441 Hz.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = short((i % 50) * 600 - 15000);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = format;
  SNDFILE* out = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (!out) return check(false, (std::string(name) + " write: " + sf_strerror(nullptr)).c_str());
  sf_write_short(out, tone.data(), sf_count_t(tone.size()));
  // Closing writes out what the encoder still holds and completes the file, so it must come before
  // the reading.
  sf_close(out);
  // Reading and writing share one cursor, which the encoder left wherever it stopped; the reader
  // has to begin at the first byte.
  file.pos = 0;
  SF_INFO in_info{};
  SNDFILE* in = sf_open_virtual(&io, SFM_READ, &in_info, &file);
  if (!in) return check(false, (std::string(name) + " read: " + sf_strerror(nullptr)).c_str());
  // Room for 100 samples more than were written, so a decoder that returns too many is noticed
  // rather than cut off at the right count.
  std::vector<short> back(tone.size() + 100);
  sf_count_t got = sf_read_short(in, back.data(), sf_count_t(back.size()));
  sf_close(in);
  // Only length and rate are compared: Vorbis and Opus are lossy, so the samples themselves may
  // differ.
  return check(
      got == sf_count_t(tone.size()) && in_info.samplerate == rate,
      (std::string(name) + " written and read back (" + std::to_string(file.bytes.size()) + " bytes)")
          .c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) report = std::fopen(argv[2], "w");
  if (!report) return 2;
  bool ok = true;

  // Has to be set before SDL_Init, since the video driver reads it as it starts.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  ok &= check(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0, "SDL_Init");
  std::fprintf(report, "video driver %s, audio driver %s\n", SDL_GetCurrentVideoDriver(),
               SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "(none)");
  SDL_Window* window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 240, 0);
  ok &= check(window != nullptr, "SDL window");
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  ok &= check(renderer != nullptr, "SDL renderer");
  if (renderer) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(report, "renderer %s\n", info.name);
    for (int frame = 0; frame < 10; ++frame) {
      SDL_SetRenderDrawColor(renderer, Uint8(frame * 20), 0, 80, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      SDL_PumpEvents();
    }
  }
  ok &= check(TTF_Init() == 0, "SDL_ttf");
  TTF_Quit();

  if (argc > 1) {
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
      openmpt::module module(bytes);
      std::vector<float> left(1024), right(1024);
      // Twenty blocks of 1024 are 20480 frames, about 0.43 s at 48000 Hz; a single short block
      // makes the sum fail.
      size_t rendered = 0;
      for (int frame = 0; frame < 20; ++frame)
        rendered += module.read(48000, left.size(), left.data(), right.data());
      std::fprintf(report, "module \"%s\", %.1f s\n", module.get_metadata("title").c_str(),
                   module.get_duration_seconds());
      ok &= check(rendered == 20 * left.size(), "libopenmpt rendered 20 blocks");
    } catch (const std::exception& e) {
      ok &= check(false, (std::string("libopenmpt: ") + e.what()).c_str());
    }
  }

  ok &= sndfile_round_trip(SF_FORMAT_WAV | SF_FORMAT_PCM_16, "WAV");
  ok &= sndfile_round_trip(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "FLAC");
  ok &= sndfile_round_trip(SF_FORMAT_OGG | SF_FORMAT_VORBIS, "Ogg Vorbis");
  ok &= sndfile_round_trip(SF_FORMAT_OGG | SF_FORMAT_OPUS, "Ogg Opus", 48000);  // Opus's own rate

  Fl_Window dialog(240, 100, "smoke FLTK");
  Fl_Box label(10, 10, 220, 80, "Привет, FLTK");
  dialog.end();
  dialog.show();
  // The window needs FLTK's event loop to appear: ten waits of at most 0.05 s give it up to half a
  // second.
  for (int i = 0; i < 10; ++i) Fl::wait(0.05);
  ok &= check(dialog.shown() != 0, "FLTK window shown");
  dialog.hide();
  Fl::wait(0);

  // The renderer belongs to the window, so it goes first, and both go before SDL_Quit.
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  std::fprintf(report, "%s\n", ok ? "smoke passed" : "smoke FAILED");
  std::fclose(report);
  return ok ? 0 : 1;
}
