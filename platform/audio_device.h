#pragma once
// The one audio output that the waves and the music share.

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
};
