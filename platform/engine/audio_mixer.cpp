#include "platform/engine/audio_mixer.h"

#include <algorithm>

namespace {

constexpr std::size_t kChunkFrames = 1024;   // frames summed per pass
constexpr int kFadeMilliseconds = 5;         // a switch of track, out and in
constexpr int kDefaultRate = 22050;          // samples per second until told
constexpr float kFullScale = 32767.0f;       // 16-bit peak
constexpr std::size_t kVoicesReserved = 64;  // so that a start rarely allocates

// A few milliseconds of a stopped voice, already faded to silence.
class FadingTail : public MixerVoice {
 public:
  explicit FadingTail(std::vector<float> samples) : samples_(std::move(samples)) {}
  std::size_t Render(float* out, std::size_t frames) override {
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

// Rounds to nearest after shifting into positive range, where truncation
// is floor; written so that it vectorises, and so that a NaN ends at the
// bottom of the range rather than in undefined behaviour.
void ConvertToPcm16(const float* sum, std::int16_t* out, std::size_t samples) {
  constexpr float kOffset = 32768.0f + 0.5f;  // to positive, plus the rounding half
  constexpr float kLowest = kOffset - kFullScale, kHighest = kOffset + kFullScale;
  for (std::size_t s = 0; s < samples; ++s) {
    float v = sum[s] * kFullScale + kOffset;
    v = v >= kLowest ? v : kLowest;
    v = v > kHighest ? kHighest : v;
    out[s] = static_cast<std::int16_t>(static_cast<std::int32_t>(v) - 32768);
  }
}

}  // namespace

std::size_t MixerVoice::RenderAdding(float* sum, std::size_t frames, float* scratch) {
  const std::size_t got = Render(scratch, frames);
  for (std::size_t s = 0; s < 2 * got; ++s) sum[s] += scratch[s];
  return got;
}

AudioMixer::AudioMixer() : sum_(2 * kChunkFrames), scratch_(2 * kChunkFrames) {
  voices_.reserve(kVoicesReserved);
  ended_.reserve(kVoicesReserved);
  SetRate(kDefaultRate);
}

void AudioMixer::SetRate(int rate) { fadeFrames_ = std::max(1, rate * kFadeMilliseconds / 1000); }

float AudioMixer::FadeInGain(int fadeInLeft) const {
  return static_cast<float>(fadeFrames_ - fadeInLeft) / static_cast<float>(fadeFrames_);
}

void AudioMixer::Start(std::shared_ptr<MixerVoice> voice, Fade fade) {
  ReleaseEnded();
  Add({std::move(voice), fade == Fade::Short ? fadeFrames_ : 0});
}

void AudioMixer::Add(Entry entry) {
  voices_.push_back(std::move(entry));
  const std::size_t needed = voices_.size() + ended_.size();
  if (ended_.capacity() < needed) ended_.reserve(std::max(needed, voices_.capacity()));
}

void AudioMixer::ReleaseEnded() { ended_.clear(); }

bool AudioMixer::Contains(const MixerVoice& voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Entry& e) { return e.voice.get() == &voice; });
}

void AudioMixer::Stop(const MixerVoice& voice, Fade fade) {
  ReleaseEnded();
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
    if (entry.fadeInLeft > 0) gain *= FadeInGain(entry.fadeInLeft--);
    tail[2 * f] *= gain;
    tail[2 * f + 1] *= gain;
  }
  if (rendered > 0) Add({std::make_shared<FadingTail>(std::move(tail)), 0});
}

void AudioMixer::Mix(std::int16_t* out, std::size_t frames) {
  while (frames > 0) {
    const std::size_t n = std::min(frames, kChunkFrames);
    // The first voice at full level renders straight into the sum, which
    // spares the busiest voice (the music) a copy.
    bool sumReady = false;
    for (std::size_t i = 0; i < voices_.size();) {
      Entry& entry = voices_[i];
      const bool direct = !sumReady && entry.fadeInLeft == 0;
      if (!sumReady && !direct) std::fill_n(sum_.begin(), 2 * n, 0.0f);
      std::size_t got = 0;
      if (direct) {
        got = entry.voice->Render(sum_.data(), n);
        std::fill(sum_.begin() + static_cast<std::ptrdiff_t>(2 * got),
                  sum_.begin() + static_cast<std::ptrdiff_t>(2 * n), 0.0f);
      } else if (entry.fadeInLeft == 0) {
        got = entry.voice->RenderAdding(sum_.data(), n, scratch_.data());
      } else {
        got = entry.voice->Render(scratch_.data(), n);
        std::size_t f = 0;
        for (; f < got && entry.fadeInLeft > 0; ++f) {
          const float gain = FadeInGain(entry.fadeInLeft--);
          sum_[2 * f] += scratch_[2 * f] * gain;
          sum_[2 * f + 1] += scratch_[2 * f + 1] * gain;
        }
        for (std::size_t s = 2 * f; s < 2 * got; ++s) sum_[s] += scratch_[s];
      }
      sumReady = true;
      if (got < n) {
        entry.voice->Ended();
        ended_.push_back(std::move(entry.voice));  // within its reserve: no allocation
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    if (!sumReady) std::fill_n(sum_.begin(), 2 * n, 0.0f);
    ConvertToPcm16(sum_.data(), out, 2 * n);
    out += 2 * n;
    frames -= n;
    framesMixed_.fetch_add(n, std::memory_order_relaxed);
  }
}
