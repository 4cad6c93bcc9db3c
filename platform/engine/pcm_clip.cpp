/*
 * Converts clips between rates and plays them as interleaved stereo. PlayClip takes one clip frame
 * per output frame, so a clip has to be at the device rate beforehand, which ResampleLinear can
 * arrange. PcmVoice keeps the position and gains from one call to the next, and both its render
 * methods run the same loop, either replacing or adding to the output.
 */
#include "platform/engine/pcm_clip.h"

#include <algorithm>
#include <cstdint>

PcmClip ResampleLinear(const PcmClip& clip, int rate) {
  PcmClip out;
  out.rate = rate;
  out.channels = clip.channels;
  const std::size_t inFrames = clip.Frames();
  // These cases copy the samples as they are, which also keeps a zero clip rate away from the
  // division below.
  if (clip.rate == rate || inFrames == 0 || clip.rate <= 0 || rate <= 0) {
    out.samples = clip.samples;
    return out;
  }
  const auto channels = static_cast<std::size_t>(clip.channels);
  const std::size_t outFrames =
      static_cast<std::size_t>(static_cast<std::uint64_t>(inFrames) * static_cast<std::uint64_t>(rate) /
                               static_cast<std::uint64_t>(clip.rate));
  out.samples.resize(outFrames * channels);
  const double step = static_cast<double>(clip.rate) / rate;
  for (std::size_t f = 0; f < outFrames; ++f) {
    // Computed afresh from f, so rounding errors do not add up. From 22050 to 44100 the step is
    // 0.5, and f = 3 lands at 1.5, halfway between frames 1 and 2.
    const double at = static_cast<double>(f) * step;
    const auto i0 = std::min(static_cast<std::size_t>(at), inFrames - 1);
    // The last frame has no right neighbour and is blended with itself.
    const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
    const auto frac = static_cast<float>(at - static_cast<double>(i0));
    for (std::size_t c = 0; c < channels; ++c) {
      const float a = clip.samples[i0 * channels + c], b = clip.samples[i1 * channels + c];
      out.samples[f * channels + c] = a + (b - a) * frac;
    }
  }
  return out;
}

PcmVoice::PcmVoice(std::shared_ptr<const PcmClip> clip, bool looped)
    : clip_(std::move(clip)), looped_(looped) {}

void StereoGains::SetVolume(int volume) {
  volume_ = static_cast<float>(std::clamp(volume, 0, kVolumeFull)) / kVolumeFull;
  Update();
}

void StereoGains::SetPan(int pan) {
  // kFullStereo is -1, which the clamp would otherwise turn into 0, hard left.
  pan_ = pan == kFullStereo ? kFullStereo : std::clamp(pan, 0, kPanRightmost);
  Update();
}

void StereoGains::Update() {
  constexpr float kCentre = kPanRightmost / 2.0f;
  if (pan_ == kFullStereo) {
    left_ = right_ = volume_;
    return;
  }
  // A side keeps the full volume until the pan passes the centre, 127.5, towards the other side,
  // then falls linearly. Pan 51 leaves left at 1 and gives right 51 / 127.5 = 0.4 of the volume.
  left_ = volume_ * std::min(1.0f, (kPanRightmost - pan_) / kCentre);
  right_ = volume_ * std::min(1.0f, pan_ / kCentre);
}

template <bool kAdding>
std::size_t PlayClip(const PcmClip& clip, std::size_t& position, bool looped, float left, float right,
                     float* out, std::size_t frames) {
  const std::size_t total = clip.Frames();
  const bool stereo = clip.channels == 2;
  const float* samples = clip.samples.data();
  std::size_t written = 0;
  while (written < frames) {
    if (position >= total) {
      // An empty looped clip has to stop here, or the loop would never advance.
      if (!looped || total == 0) break;
      position = 0;
    }
    // Runs to the end of the output or of the clip, whichever comes first. With 100 looped frames,
    // position 90 and 30 wanted, it writes 10, wraps, then writes 20.
    const std::size_t n = std::min(frames - written, total - position);
    float* to = out + 2 * written;
    // Locals throughout, so that the stores through `to` cannot alias them
    // and the loops vectorise.
    if (stereo) {
      const float* from = samples + 2 * position;
      for (std::size_t f = 0; f < n; ++f) {
        PutSample<kAdding>(to[2 * f], from[2 * f] * left);
        PutSample<kAdding>(to[2 * f + 1], from[2 * f + 1] * right);
      }
    } else {
      const float* from = samples + position;
      for (std::size_t f = 0; f < n; ++f) {
        PutSample<kAdding>(to[2 * f], from[f] * left);
        PutSample<kAdding>(to[2 * f + 1], from[f] * right);
      }
    }
    written += n;
    position += n;
  }
  return written;
}

// The template's body is visible only here, so both forms are instantiated for other files to link
// against.
template std::size_t PlayClip<false>(const PcmClip&, std::size_t&, bool, float, float, float*, std::size_t);
template std::size_t PlayClip<true>(const PcmClip&, std::size_t&, bool, float, float, float*, std::size_t);

std::size_t PcmVoice::Render(float* out, std::size_t frames) {
  return PlayClip<false>(*clip_, position_, looped_, gains_.Left(), gains_.Right(), out, frames);
}

std::size_t PcmVoice::RenderAdding(float* sum, std::size_t frames, float* /*scratch: not needed*/) {
  return PlayClip<true>(*clip_, position_, looped_, gains_.Left(), gains_.Right(), sum, frames);
}
