/*
 * Sums the playing voices into interleaved 16-bit stereo. Start adds a voice to the list, Mix
 * pulls samples from each entry in chunks, and a voice leaves the list when it runs short or is
 * stopped. A stop with a fade puts a short pre-rendered tail in the voice's place, so Mix needs no
 * special case for voices that are fading out.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kChunkFrames = 512;    // frames summed per pass
constexpr int kFadeMilliseconds = 5;         // a switch of track, out and in
constexpr int kDefaultRate = 22050;          // samples per second until told
constexpr float kFullScale = 32767.0f;       // 16-bit peak
constexpr std::size_t kVoicesReserved = 64;  // so that a start rarely allocates

// A few milliseconds of a stopped voice, already faded to silence.
class FadingTail : public MixerVoice {
 public:
  explicit FadingTail(std::vector<float> samples) : samples_(std::move(samples)) {}
  std::size_t Render(float* out, std::size_t frames) override {
    // Samples are left and right pairs, so the floats that remain make half as many frames.
    const std::size_t left = (samples_.size() - position_) / 2;
    const std::size_t n = std::min(frames, left);
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), 2 * n, out);
    position_ += 2 * n;
    return n;
  }

 private:
  std::vector<float> samples_;
  std::size_t position_ = 0;
};

}  // namespace

AudioMixer::AudioMixer() : sum_(2 * kChunkFrames), scratch_(2 * kChunkFrames) {
  voices_.reserve(kVoicesReserved);
  SetRate(kDefaultRate);
}

// At 22050 samples per second this gives 22050 * 5 / 1000 = 110 frames. The minimum of 1 keeps the
// gain divisions away from zero.
void AudioMixer::SetRate(int rate) { fadeFrames_ = std::max(1, rate * kFadeMilliseconds / 1000); }

// With 110 fade frames the gain runs from 0 at 110 left to 109/110 at 1 left; after that the voice
// plays at full level.
float AudioMixer::FadeInGain(int fadeInLeft) const {
  return static_cast<float>(fadeFrames_ - fadeInLeft) / static_cast<float>(fadeFrames_);
}

void AudioMixer::Start(std::shared_ptr<MixerVoice> voice, Fade fade) {
  voices_.push_back({std::move(voice), fade == Fade::Short ? fadeFrames_ : 0});
}

bool AudioMixer::Contains(const MixerVoice& voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Entry& e) { return e.voice.get() == &voice; });
}

// Renders the voice's next few milliseconds at once, so the mixer can drop its reference now while
// the tail still sounds. An unknown voice is ignored.
void AudioMixer::Stop(const MixerVoice& voice, Fade fade) {
  const auto found =
      std::find_if(voices_.begin(), voices_.end(), [&](const Entry& e) { return e.voice.get() == &voice; });
  if (found == voices_.end()) return;
  Entry entry = std::move(*found);
  voices_.erase(found);
  if (fade == Fade::None) return;

  std::vector<float> tail(2 * static_cast<std::size_t>(fadeFrames_));
  const std::size_t rendered = entry.voice->Render(tail.data(), static_cast<std::size_t>(fadeFrames_));
  tail.resize(2 * rendered);
  for (std::size_t f = 0; f < rendered; ++f) {
    float gain = 1.0f - static_cast<float>(f + 1) / static_cast<float>(fadeFrames_);
    // A voice stopped during its fade-in keeps that ramp under the fade-out, so its level does not
    // jump.
    if (entry.fadeInLeft > 0) gain *= FadeInGain(entry.fadeInLeft--);
    tail[2 * f] *= gain;
    tail[2 * f + 1] *= gain;
  }
  if (rendered > 0) voices_.push_back({std::make_shared<FadingTail>(std::move(tail)), 0});
}

void AudioMixer::Mix(std::int16_t* out, std::size_t frames) {
  while (frames > 0) {
    const std::size_t n = std::min(frames, kChunkFrames);
    std::fill_n(sum_.begin(), 2 * n, 0.0f);
    // The index moves on only when the entry stays, since erasing shifts the next voice into this
    // position.
    for (std::size_t i = 0; i < voices_.size();) {
      Entry& entry = voices_[i];
      const std::size_t got = entry.voice->Render(scratch_.data(), n);
      std::size_t f = 0;
      for (; f < got && entry.fadeInLeft > 0; ++f) {
        const float gain = FadeInGain(entry.fadeInLeft--);
        sum_[2 * f] += scratch_[2 * f] * gain;
        sum_[2 * f + 1] += scratch_[2 * f + 1] * gain;
      }
      for (; f < got; ++f) {
        sum_[2 * f] += scratch_[2 * f];
        sum_[2 * f + 1] += scratch_[2 * f + 1];
      }
      if (got < n) {
        entry.voice->Ended();
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    for (std::size_t s = 0; s < 2 * n; ++s) {
      out[s] = static_cast<std::int16_t>(std::lrint(std::clamp(sum_[s], -1.0f, 1.0f) * kFullScale));
    }
    out += 2 * n;
    frames -= n;
    framesMixed_.fetch_add(n, std::memory_order_relaxed);
  }
}
