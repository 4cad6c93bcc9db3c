#pragma once
// Sums the playing voices into the device's stereo 16-bit output. Music
// voices start and stop with a short fade so that a switch of track never
// clicks; waves start at their first sample as recorded.
//
// Start, Stop and Contains are called with the device lock held; Mix runs on
// the device's thread under the same lock. Mix neither allocates nor frees:
// a voice that ends there is only set aside, and let go by the next Start or
// Stop on the main thread, so that no destructor (a fading tail's buffer, a
// stream's worker) ever runs in the audio callback.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class MixerVoice {
 public:
  virtual ~MixerVoice() = default;
  // Writes up to `frames` stereo frames (left, right interleaved, nominal
  // range -1..1) at the device rate to `out`; returns how many it wrote.
  // Fewer than asked means the voice has ended. Must not throw.
  virtual std::size_t Render(float* out, std::size_t frames) = 0;
  // The same, added onto `sum` instead of written; `scratch` holds as many
  // frames for voices that cannot add in place.
  virtual std::size_t RenderAdding(float* sum, std::size_t frames, float* scratch);
  // The mixer dropped the voice because it ended by itself.
  virtual void Ended() {}
};

enum class Fade { None, Short };

class AudioMixer {
 public:
  AudioMixer();

  // The output rate, which sets the length of the fades.
  void SetRate(int rate);
  int FadeFrames() const { return fadeFrames_; }

  void Start(std::shared_ptr<MixerVoice> voice, Fade fade);
  // Takes the voice out. With a fade, its next few milliseconds are rendered
  // at once into a fading tail that plays on, so the voice itself is free to
  // be rewound, restarted or destroyed right away.
  void Stop(const MixerVoice& voice, Fade fade);
  bool Contains(const MixerVoice& voice) const;
  std::size_t VoiceCount() const { return voices_.size(); }
  // Lets go of the voices that ended in Mix; Start and Stop do it anyway.
  void ReleaseEnded();

  // Fills `frames` stereo frames of `out` with the sum of the voices.
  void Mix(std::int16_t* out, std::size_t frames);
  // Frames mixed since creation; readable from any thread.
  std::uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

 private:
  struct Entry {
    std::shared_ptr<MixerVoice> voice;
    int fadeInLeft = 0;  // frames of the fade-in still to come
  };
  float FadeInGain(int fadeInLeft) const;
  void Add(Entry entry);

  std::vector<Entry> voices_;
  // Room for every voice, so that setting one aside never allocates.
  std::vector<std::shared_ptr<MixerVoice>> ended_;
  std::vector<float> sum_, scratch_;
  int fadeFrames_ = 0;
  std::atomic<std::uint64_t> framesMixed_{0};
};
