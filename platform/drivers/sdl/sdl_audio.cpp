#include "platform/drivers/sdl/sdl_audio.h"

#include <cstring>

namespace {
constexpr int kChannels = 2;                   // stereo
constexpr int kBytesPerFrame = kChannels * 2;  // 16-bit samples
}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for the callback to return, so the mixer is left alone
  // before the base class destroys it.
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(int rate) {
  if (id_ != 0) return true;
  if (rate <= 0) return false;
  if (!subsystemStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemStarted_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = static_cast<Uint16>(bufferFrames_);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes, so the
  // mixer always works at the rate asked for.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) return false;
  Mixer().SetRate(rate);
  rate_ = rate;
  id_ = id;
  SDL_PauseAudioDevice(id_, 0);
  return true;
}

void SdlAudioDevice::Lock() {
  if (id_ != 0) SDL_LockAudioDevice(id_);
}

void SdlAudioDevice::Unlock() {
  if (id_ != 0) SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::Hold(bool held) {
  if (id_ != 0) SDL_PauseAudioDevice(id_, held ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  try {
    static_cast<SdlAudioDevice*>(self)->Mixer().Mix(reinterpret_cast<std::int16_t*>(stream),
                                                    static_cast<std::size_t>(bytes / kBytesPerFrame));
  } catch (...) {
    std::memset(stream, 0,
                static_cast<std::size_t>(bytes));  // silence rather than an exception in SDL's thread
  }
}
