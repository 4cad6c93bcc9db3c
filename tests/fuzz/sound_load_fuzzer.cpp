// Any bytes under a music name: the library must either load them (and then
// play a moment of them) or refuse them with an error code, never crash.
// A stream's open decodes its first buffer on this thread, so the decoding
// is fuzzed here; a long stream's worker starts and is joined within the
// input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/drivers/sound/device_sound_library.h"
#include "platform/engine/wave_riff.h"
#include "tests/support/memory_audio.h"

namespace {

constexpr int kMixRate = 22050;
constexpr std::size_t kPlayFrames = 4096;  // a moment of whatever loaded

struct Player {
  MemoryAudioDevice device;
  DeviceSoundLibrary sound{device};
  Player() {
    if (!sound.FSOUND_Init(kMixRate, 128, 0)) std::abort();
  }
  void Play() {
    device.captured.clear();
    device.Pull(kPlayFrames);
  }
};

void CheckRefusal(SoundLibrary& library) {
  const int error = library.FSOUND_GetError();
  if (error < 9 || error > 12) std::abort();  // a load fails with a file error only
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Player player;
  DeviceSoundLibrary& library = player.sound;
  const unsigned mode = FSOUND_LOOP_NORMAL | FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED;

  if (const FMUSIC_MODULE module = library.LoadSongFromMemory(data, size)) {
    library.FMUSIC_SetMasterVolume(module, 255);
    const int type = library.FMUSIC_GetType(module);
    if (type == FMUSIC_TYPE_MOD || type == FMUSIC_TYPE_S3M) library.FMUSIC_SetPanSeperation(module, 0.15f);
    if (!library.FMUSIC_PlaySong(module)) std::abort();
    player.Play();
    library.FMUSIC_StopAllSongs();
    library.FMUSIC_FreeSong(module);
  } else {
    CheckRefusal(library);
    if (const FSOUND_STREAM stream = library.OpenStreamFromMemory(data, size, mode)) {
      if (library.FSOUND_Stream_Play(FSOUND_FREE, stream) < 0) std::abort();
      player.Play();
      library.FSOUND_Stream_Stop(stream);
      library.FSOUND_Stream_Close(stream);
    } else {
      CheckRefusal(library);
    }
  }
  player.Play();  // what stopped fades out
  (void)DecodeRiffWave({data, size});
  return 0;
}
