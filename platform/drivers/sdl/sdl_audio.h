#pragma once
// The shared audio device on SDL: one stereo 16-bit output whose callback
// runs the mixer. SDL's device lock is the device lock.

#include <SDL.h>

#include "platform/backends/audio_device.h"

class SdlAudioDevice final : public AudioDevice {
 public:
  // `bufferFrames`: what one callback mixes; a smaller buffer answers a key
  // sooner, a larger one rides out a busy moment of the program's thread.
  explicit SdlAudioDevice(int bufferFrames = kDefaultBufferFrames) : bufferFrames_(bufferFrames) {}
  static constexpr int kDefaultBufferFrames = 512;  // about 23 ms at 22050 Hz
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Open(int rate) override;
  bool IsOpen() const override { return id_ != 0; }
  int Rate() const override { return rate_; }
  void Lock() override;
  void Unlock() override;
  // Holds the output silent, or lets it play again; an open device plays.
  // The page holds it while its start-up boxes are open, as the desktop's
  // modal boxes hold the program before its music starts.
  void Hold(bool held);

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  int bufferFrames_;
  SDL_AudioDeviceID id_ = 0;
  int rate_ = 0;
  bool subsystemStarted_ = false;
};
