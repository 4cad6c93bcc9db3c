/*
 * Generates the raw sounds as float buffers and quantises them to 16-bit samples. Pitched cycles
 * and loops hold whole periods so they can repeat, while plucks and drums are one-shots shaped by
 * exponential decays timed at kDrumRate. Noise comes from an Rng created afresh in each call, so
 * equal arguments give equal samples. Levels may drift past 1 on the way, because toPcm16 measures
 * the real peak and rescales as the last step.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace xmgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

void removeDc(Wave& w) {
  double sum = 0;
  for (float v : w) sum += v;
  float mean = static_cast<float>(sum / w.size());
  for (float& v : w) v -= mean;
}

// One-pole high-pass: takes the thump out of noise for snares and hats.
Wave highPass(const Wave& in, double coefficient) {
  Wave out(in.size());
  float prevIn = 0, prevOut = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    // Only changes between samples get through; a constant input dies away by `coefficient` per
    // sample. A smaller coefficient therefore removes more of the low end.
    prevOut = static_cast<float>(coefficient * (prevOut + in[i] - prevIn));
    prevIn = in[i];
    out[i] = prevOut;
  }
  return out;
}

// Band-limited saw cycle built from harmonics, rolled off above `brightness`
// so pads stay soft.
void addSaw(Wave& w, int period, int brightness, float gain) {
  // Stops short of half the sample rate, above which harmonics would fold back as false tones: a
  // period of 8 gets harmonics 1 to 3.
  int harmonics = period / 2 - 1;
  for (int k = 1; k <= harmonics; ++k) {
    // The extra rolloff is one half at k == brightness and falls with the square of k beyond it.
    double rolloff = 1.0 / (1.0 + std::pow(static_cast<double>(k) / brightness, 2.0));
    double a = gain * rolloff / k;
    // Adds to what is already in the buffer, so several saws can share one wave.
    for (size_t i = 0; i < w.size(); ++i)
      w[i] += static_cast<float>(a * std::sin(kTwoPi * k * static_cast<double>(i % period) / period));
  }
}

}  // namespace

// Xorshift maps only zero to zero, so the constructor's replacement of a zero seed keeps the
// sequence from sticking there.
uint32_t Rng::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// The top 24 bits fit a float exactly, so rounding can't push the largest value up to 1.
float Rng::bipolar() { return static_cast<float>(next() >> 8) / 8388608.0f - 1.0f; }

Wave pulseCycle(int period, double duty) {
  Wave w(period);
  int high = static_cast<int>(std::lround(period * duty));
  for (int i = 0; i < period; ++i) w[i] = i < high ? 1.0f : -1.0f;
  // An uneven duty has an offset: period 8 at duty 0.25 averages -0.5, and removing it leaves
  // levels of 1.5 and -0.5.
  removeDc(w);
  return w;
}

Wave triangleCycle(int period) {
  Wave w(period);
  for (int i = 0; i < period; ++i) {
    double phase = static_cast<double>(i) / period;
    w[i] = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
  }
  return w;
}

Wave sineCycle(int period) {
  Wave w(period);
  for (int i = 0; i < period; ++i) w[i] = static_cast<float>(std::sin(kTwoPi * i / period));
  return w;
}

Wave sawCycle(int period, int brightness) {
  Wave w(period, 0.0f);
  addSaw(w, period, brightness, 1.0f);
  return w;
}

Wave pwmLoop(int period, int cycles, double minDuty, double maxDuty) {
  Wave w;
  for (int c = 0; c < cycles; ++c) {
    // The peak duty appears once and the starting duty isn't repeated at the end: 4 cycles swing
    // 0, 0.5, 1, 0.5, and the loop's restart supplies the next 0.
    double swing = 1.0 - std::fabs(2.0 * c / cycles - 1.0);  // 0 -> 1 -> 0 over the loop
    Wave cycle = pulseCycle(period, minDuty + (maxDuty - minDuty) * swing);
    w.insert(w.end(), cycle.begin(), cycle.end());
  }
  return w;
}

Wave detunedSawLoop(int period, int brightness) {
  // The shortest length where both saws end on a whole cycle: period 100 gives 10100 samples, 101
  // cycles of one and 100 of the other.
  Wave w(static_cast<size_t>(period) * (period + 1), 0.0f);
  addSaw(w, period, brightness, 1.0f);
  addSaw(w, period + 1, brightness, 1.0f);
  return w;
}

Wave karplusStrong(int period, int length, double decay, uint32_t seed, float smoothing) {
  Rng rng(seed);
  Wave w(length);
  // Slightly smoothed noise as the excitation: a softer, rounder pluck.
  float prev = 0;
  for (int i = 0; i < period && i < length; ++i) {
    prev = smoothing * prev + (1.0f - smoothing) * rng.bipolar();
    w[i] = prev;
  }
  for (int i = period; i < length; ++i) {
    // The first sample after the excitation has no older neighbour yet, so it averages with
    // silence.
    float older = i - period - 1 >= 0 ? w[i - period - 1] : 0.0f;
    w[i] = static_cast<float>(decay * 0.5 * (w[i - period] + older));
  }
  removeDc(w);
  return w;
}

Wave fmTone(int period, int length, double ratio, double index, double decaySeconds) {
  Wave w(length);
  for (int i = 0; i < length; ++i) {
    double t = i / kDrumRate;
    double phase = kTwoPi * i / period;
    // The 40-sample ramp, about 1.8 ms at kDrumRate, avoids a click at the start.
    double amp = std::exp(-t / decaySeconds) * std::min(1.0, i / 40.0);
    // Modulation fades four times as fast as loudness, so the tone starts bright and ends near a
    // plain sine.
    double modIndex = index * std::exp(-t / (decaySeconds * 0.25));
    w[i] = static_cast<float>(amp * std::sin(phase + modIndex * std::sin(ratio * phase)));
  }
  return w;
}

Wave pluckedSawBass(int period, int cycles, int& loopStart) {
  Wave raw(static_cast<size_t>(period) * cycles, 0.0f);
  addSaw(raw, period, 40, 1.0f);
  // Time-varying one-pole low-pass, run twice over the first cycle so the
  // filter starts settled.
  Wave w(raw.size());
  // The filter state carries over from the first pass into the second; resetting it would bring
  // back the start-up transient.
  float y = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < (pass == 0 ? static_cast<size_t>(period) : raw.size()); ++i) {
      double t = pass == 0 ? 0.0 : i / kDrumRate;
      double cutoff = 300.0 + 2600.0 * std::exp(-t / 0.06);  // Hz
      // Converts the cutoff to a per-sample smoothing factor: about 0.56 at the opening 2900 Hz,
      // 0.08 once settled at 300 Hz.
      double a = 1.0 - std::exp(-kTwoPi * cutoff / kDrumRate);
      y += static_cast<float>(a * (raw[i] - y));
      if (pass == 1) w[i] = y;
    }
  }
  // By the last cycles the filter has settled (0.06 s time constant);
  // loop the final one.
  loopStart = static_cast<int>(raw.size()) - period;
  removeDc(w);
  return w;
}

Wave kick(double startHz, double endHz, double decaySeconds) {
  int length = static_cast<int>(0.35 * kDrumRate);
  Wave w(length);
  double phase = 0;
  for (int i = 0; i < length; ++i) {
    double t = i / kDrumRate;
    double freq = endHz + (startHz - endHz) * std::exp(-t / 0.035);  // falling pitch: the "thump"
    // The phase is accumulated because the frequency keeps changing; multiplying the current
    // frequency by t would bend the pitch wrongly.
    phase += kTwoPi * freq / kDrumRate;
    double amp = std::exp(-t / decaySeconds);
    w[i] = static_cast<float>(amp * std::sin(phase));
  }
  return w;
}

Wave snare(uint32_t seed, double bodyHz, double decaySeconds) {
  Rng rng(seed);
  int length = static_cast<int>(0.25 * kDrumRate);
  Wave noise(length);
  for (float& v : noise) v = rng.bipolar();
  noise = highPass(noise, 0.85);
  Wave w(length);
  for (int i = 0; i < length; ++i) {
    double t = i / kDrumRate;
    double body = 0.6 * std::exp(-t / 0.045) * std::sin(kTwoPi * bodyHz * t);
    double rattle = std::exp(-t / decaySeconds) * noise[i];
    w[i] = static_cast<float>(body + rattle);
  }
  return w;
}

Wave hat(double decaySeconds, uint32_t seed) {
  Rng rng(seed);
  // Five decay times bring the level below 1%. The 0.4 s cap cuts longer hats earlier: a decay of
  // 0.2 s ends at about 14%, where the fade in toPcm16 matters.
  int length = static_cast<int>(std::min(0.4, decaySeconds * 5) * kDrumRate);
  Wave noise(length);
  for (float& v : noise) v = rng.bipolar();
  // Two high-pass passes leave only the sizzle.
  noise = highPass(highPass(noise, 0.6), 0.6);
  for (int i = 0; i < length; ++i) noise[i] *= static_cast<float>(std::exp(-(i / kDrumRate) / decaySeconds));
  return noise;
}

Wave clap(uint32_t seed) {
  Rng rng(seed);
  int length = static_cast<int>(0.22 * kDrumRate);
  Wave noise(length);
  for (float& v : noise) v = rng.bipolar();
  noise = highPass(noise, 0.75);
  // Three quick bursts then a tail: several hands not quite together.
  const double bursts[] = {0.0, 0.011, 0.022};
  Wave w(length, 0.0f);
  for (int i = 0; i < length; ++i) {
    double t = i / kDrumRate;
    double amp = 0;
    // Takes the loudest burst instead of the sum, so each new clap restarts at full level without
    // piling onto the one before.
    for (double b : bursts)
      if (t >= b) amp = std::max(amp, std::exp(-(t - b) / 0.008));
    // The tail starts at 0.7 under the third burst and overtakes it about 3 ms later.
    if (t >= 0.022) amp = std::max(amp, 0.7 * std::exp(-(t - 0.022) / 0.06));
    w[i] = static_cast<float>(amp * noise[i]);
  }
  return w;
}

Wave shaker(double attackSeconds, double decaySeconds, uint32_t seed) {
  Rng rng(seed);
  int length = static_cast<int>((attackSeconds + decaySeconds * 5) * kDrumRate);
  Wave noise(length);
  for (float& v : noise) v = rng.bipolar();
  noise = highPass(highPass(noise, 0.55), 0.55);
  for (int i = 0; i < length; ++i) {
    double t = i / kDrumRate;
    // Both branches meet at 1 when the attack ends. With a zero attack the division is never
    // reached, since t starts at 0.
    double amp = t < attackSeconds ? t / attackSeconds : std::exp(-(t - attackSeconds) / decaySeconds);
    noise[i] *= static_cast<float>(amp);
  }
  return noise;
}

std::vector<int16_t> toPcm16(Wave w, double peak, bool fadeTail) {
  float maxAbs = 0;
  for (float v : w) maxAbs = std::max(maxAbs, std::fabs(v));
  // A silent wave gets zero gain instead of a division by zero.
  double gain = maxAbs > 0 ? peak * 32767.0 / maxAbs : 0.0;
  constexpr size_t kFade = 64;  // samples
  std::vector<int16_t> out(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    double g = gain;
    // Adding kFade to i avoids an unsigned wrap when the wave is shorter than the fade. With 1000
    // samples the fade begins at index 937 with 62/64 and reaches exactly 0 at index 999.
    if (fadeTail && i + kFade > w.size()) g *= static_cast<double>(w.size() - i - 1) / kFade;
    out[i] = static_cast<int16_t>(std::lround(std::clamp(w[i] * g, -32767.0, 32767.0)));
  }
  return out;
}

}  // namespace xmgen
