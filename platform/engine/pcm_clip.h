#pragma once
// Decoded sound held in memory, and a voice that plays it: waves once or
// looped, streams looped with their channel's pan and volume.

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/audio_mixer.h"

struct PcmClip {
  int rate = 0;                // samples per second
  int channels = 0;            // 1 or 2
  std::vector<float> samples;  // interleaved, nominal range -1..1
  std::size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};

// The clip at another rate, by linear interpolation between neighbours.
PcmClip ResampleLinear(const PcmClip& clip, int rate);

inline constexpr int kFullStereo = -1;  // pan that leaves both sides as they are
inline constexpr int kPanRightmost = 255;
inline constexpr int kVolumeFull = 255;

// Writes one mixed sample: added to what the output holds (the mixer's
// second voice on) or in its place (the first).
template <bool kAdding>
inline void PutSample(float& to, float value) {
  if constexpr (kAdding) {
    to += value;
  } else {
    to = value;
  }
}

// A voice's volume and pan as one gain for each side.
class StereoGains {
 public:
  void SetVolume(int volume);  // 0..255
  void SetPan(int pan);        // 0 left .. 255 right, or kFullStereo
  float Left() const { return left_; }
  float Right() const { return right_; }

 private:
  void Update();
  float left_ = 1.0f, right_ = 1.0f;
  float volume_ = 1.0f;
  int pan_ = kFullStereo;
};

// Plays `clip` (at the device rate) from frame `position` into `frames`
// stereo frames of `out`, each side times its gain, going on from the first
// frame at the end when `looped`. Moves `position` on; returns the frames
// written, fewer than asked once an unlooped clip has ended.
template <bool kAdding>
std::size_t PlayClip(const PcmClip& clip, std::size_t& position, bool looped, float left, float right,
                     float* out, std::size_t frames);

class PcmVoice : public MixerVoice {
 public:
  // The clip must already be at the device rate.
  PcmVoice(std::shared_ptr<const PcmClip> clip, bool looped);

  // Setters take effect at the next render; call them under the device lock
  // while the voice is in the mixer.
  void Rewind() { position_ = 0; }
  void SetVolume(int volume) { gains_.SetVolume(volume); }
  void SetPan(int pan) { gains_.SetPan(pan); }

  // Set when started; cleared by the mixer's thread when a play ends.
  void MarkPlaying() { playing_.store(true); }
  void MarkStopped() { playing_.store(false); }
  bool Playing() const { return playing_.load(); }

  std::size_t Render(float* out, std::size_t frames) override;
  std::size_t RenderAdding(float* sum, std::size_t frames, float* scratch) override;
  void Ended() override { MarkStopped(); }

 private:
  std::shared_ptr<const PcmClip> clip_;
  bool looped_;
  std::size_t position_ = 0;  // in frames
  StereoGains gains_;
  std::atomic<bool> playing_{false};
};
