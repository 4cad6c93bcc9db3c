#pragma once
// The shared audio device on SDL: one stereo 16-bit output whose callback
// runs the mixer. SDL's device lock is the device lock.

#include <SDL.h>

#include "platform/backends/audio_device.h"

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Open(int rate) override;
  bool IsOpen() const override { return id_ != 0; }
  int Rate() const override { return rate_; }
  void Lock() override;
  void Unlock() override;

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID id_ = 0;
  int rate_ = 0;
  bool subsystemStarted_ = false;
};
