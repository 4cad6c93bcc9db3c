#pragma once
// The one audio output that the waves and the music share. Whoever changes
// what plays holds the device's lock while touching its mixer; the mixer is
// run by the device itself (its callback thread, or a test's pull).

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/engine/audio_mixer.h"

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Opens the output in stereo at `rate` samples per second the first time;
  // once open it stays open at its first rate and later calls succeed.
  // False when there is no output to open.
  virtual bool Open(int rate) = 0;
  virtual bool IsOpen() const = 0;
  // Samples per second of the open output; 0 while closed.
  virtual int Rate() const = 0;

  virtual void Lock() = 0;
  virtual void Unlock() = 0;

  AudioMixer& Mixer() { return mixer_; }

  // Mixes the next frames into `stereo` (left, right interleaved) on the
  // caller's thread, under the lock; silence while closed. For an output
  // that does not take its sound by itself: a recording, a test.
  void Pull(std::span<std::int16_t> stereo);

 private:
  AudioMixer mixer_;
};

// Holds the device's lock for one change of what plays.
class AudioLock {
 public:
  explicit AudioLock(AudioDevice& device) : device_(device) { device_.Lock(); }
  ~AudioLock() { device_.Unlock(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  AudioDevice& device_;
};

inline void AudioDevice::Pull(std::span<std::int16_t> stereo) {
  if (!IsOpen()) {
    std::fill(stereo.begin(), stereo.end(), std::int16_t{0});
    return;
  }
  AudioLock lock(*this);
  mixer_.Mix(stereo.data(), stereo.size() / 2);
}
