// Waveform synthesis for the sample instruments. Everything works on floats
// in -1..1 and is quantised once at the end; pitched sounds are built with a
// whole number of samples per cycle so loops are seamless and tuning exact.
#pragma once

#include <cstdint>
#include <vector>

namespace xmgen {

using Wave = std::vector<float>;

// xorshift32: our own generator so the noise is identical on every platform.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t next();
  float bipolar();  // uniform in [-1, 1)

 private:
  uint32_t state_;
};

constexpr double kDrumRate = 22050.0;  // Hz, the rate drums and plucks are made at

// Single cycles (loop the whole result).
Wave pulseCycle(int period, double duty);
Wave triangleCycle(int period);
Wave sineCycle(int period);
// Band-limited saw, rolled off above harmonic `brightness`.
Wave sawCycle(int period, int brightness);

// Pulse-width modulation: `cycles` cycles whose duty swings from `minDuty`
// to `maxDuty` and back, so the loop closes without a seam.
Wave pwmLoop(int period, int cycles, double minDuty, double maxDuty);

// Two band-limited, gently filtered saws of periods p and p + 1 summed over
// p * (p + 1) samples: a chorus that loops without a seam.
Wave detunedSawLoop(int period, int brightness);

// Plucked string (Karplus-Strong). The delay line of `period` samples plus
// the averaging filter's half sample gives a pitch of rate / (period + 0.5).
// `smoothing` 0..1 softens the excitation noise (0 leaves it bright).
Wave karplusStrong(int period, int length, double decay, uint32_t seed, float smoothing = 0.5f);

// Two-operator FM: carrier at one cycle per `period`, modulator at `ratio`
// times that, modulation index falling from `index` faster than the note.
Wave fmTone(int period, int length, double ratio, double index, double decaySeconds);

// Saw bass whose low-pass closes after the attack; the tail settles into a
// steady cycle of `period` samples that can be looped from `loopStart`.
Wave pluckedSawBass(int period, int cycles, int& loopStart);

// Drums with a voice of their own per song: the kick's pitch falls from
// `startHz` to `endHz`; the snare's drum body rings at `bodyHz`.
Wave kick(double startHz = 168.0, double endHz = 48.0, double decaySeconds = 0.16);
Wave snare(uint32_t seed, double bodyHz = 190.0, double decaySeconds = 0.07);
Wave hat(double decaySeconds, uint32_t seed);
Wave clap(uint32_t seed);
// Noise that swells in and dies away: a shaker or brushed cymbal.
Wave shaker(double attackSeconds, double decaySeconds, uint32_t seed);

// Scales to the given peak, fades the last few samples of one-shot sounds to
// zero (no click when a sound runs out) and quantises to 16 bits.
std::vector<int16_t> toPcm16(Wave w, double peak, bool fadeTail);

}  // namespace xmgen
