#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "synth.h"

namespace xmgen {
namespace {

constexpr double kC4Rate = 8363.0;  // Hz: XM plays a sample at this rate on C-4
constexpr double kPeak = 0.95;      // sample peak before the mix volumes apply
constexpr int kCyclePeriod = 64;    // samples in a single-cycle waveform
constexpr int kPluckPeriod = 50;    // ~437 Hz at the synthesis rate

// With the linear frequency table, note n plays a sample at
// 8363 * 2^((n + rel + fine/128 - 48) / 12) Hz; `semitones` is rel + fine/128.
void transpose(Sample& s, double semitones) {
  int rel = static_cast<int>(std::lround(semitones));
  int fine = static_cast<int>(std::lround((semitones - rel) * 128.0));
  s.relativeNote = static_cast<int8_t>(rel);
  s.finetune = static_cast<int8_t>(std::clamp(fine, -128, 127));
}

// A sample repeating every `samplesPerCycle` sounds at the playback rate
// divided by that period; choose the transpose so note 57 is 440 Hz.
void tuneToPitch(Sample& s, double samplesPerCycle) {
  transpose(s, 12.0 * std::log2(440.0 * samplesPerCycle / kC4Rate) - 9.0);
}

// For unpitched sounds: C-4 plays the sample at its synthesis rate.
void tuneToRate(Sample& s, double rate) { transpose(s, 12.0 * std::log2(rate / kC4Rate)); }

uint16_t ticks(TickRate r, double seconds) {
  return static_cast<uint16_t>(std::max(0L, std::lround(seconds * r.perSecond)));
}

Envelope envelope(TickRate r, std::initializer_list<std::pair<double, int>> points, int sustain) {
  Envelope e;
  uint16_t last = 0;
  for (auto [seconds, value] : points) {
    uint16_t t = ticks(r, seconds);
    if (!e.points.empty() && t <= last) t = last + 1;  // ticks must rise
    e.points.push_back({t, static_cast<uint8_t>(value)});
    last = t;
  }
  e.sustain = sustain;
  return e;
}

// Fadeout units: after key off the fade level (32768 = full) drops by this
// much per tick, as FT2's replayer does.
uint16_t fadeout(TickRate r, double seconds) {
  double perTick = 32768.0 / std::max(1.0, seconds * r.perSecond);
  return static_cast<uint16_t>(std::clamp(perTick, 1.0, 4095.0));
}

Sample loopedSample(const char* name, const Wave& w, int loopStart) {
  Sample s;
  s.name = name;
  s.data = toPcm16(w, kPeak, false);
  s.loop = LoopType::Forward;
  s.loopStart = static_cast<uint32_t>(loopStart);
  s.loopLength = static_cast<uint32_t>(w.size() - loopStart);
  return s;
}

Sample oneShotSample(const char* name, const Wave& w) {
  Sample s;
  s.name = name;
  s.data = toPcm16(w, kPeak, true);
  return s;
}

Instrument drum(const char* name, const Wave& w, uint8_t panning) {
  Instrument in;
  in.name = name;
  in.sample = oneShotSample(name, w);
  in.sample.panning = panning;
  tuneToRate(in.sample, kDrumRate);
  return in;
}

}  // namespace

Instrument squareLead(TickRate r, double duty, const char* name) {
  Instrument in;
  in.name = name;
  in.sample = loopedSample(name, pulseCycle(kCyclePeriod, duty), 0);
  tuneToPitch(in.sample, kCyclePeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {0.2, 46}}, 1);
  in.fadeout = fadeout(r, 0.12);
  // A gentle delayed vibrato makes held notes sing instead of buzz.
  in.vibratoDepth = 3;
  in.vibratoRate = 20;
  in.vibratoSweep = static_cast<uint8_t>(std::min<uint16_t>(255, ticks(r, 0.35)));
  return in;
}

Instrument squarePluck(TickRate r, double duty, double decaySeconds, const char* name) {
  Instrument in;
  in.name = name;
  in.sample = loopedSample(name, pulseCycle(kCyclePeriod, duty), 0);
  tuneToPitch(in.sample, kCyclePeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {decaySeconds * 0.3, 30}, {decaySeconds, 0}}, -1);
  in.fadeout = fadeout(r, 0.05);
  return in;
}

Instrument sawPad(TickRate r, double attackSeconds, double releaseSeconds, int brightness, const char* name) {
  constexpr int kPadPeriod = 100;  // and 101: the two saws beat slowly
  Instrument in;
  in.name = name;
  in.sample = loopedSample(name, detunedSawLoop(kPadPeriod, brightness), 0);
  tuneToPitch(in.sample, kPadPeriod + 0.5);
  in.volumeEnvelope = envelope(r, {{0, 0}, {attackSeconds, 64}, {attackSeconds * 3, 52}}, 2);
  in.fadeout = fadeout(r, releaseSeconds);
  in.vibratoDepth = 2;
  in.vibratoRate = 10;
  return in;
}

Instrument pluckedString(TickRate r) {
  Instrument in;
  in.name = "plucked string";
  int length = static_cast<int>(1.1 * kDrumRate);
  in.sample = oneShotSample("plucked string", karplusStrong(kPluckPeriod, length, 0.996, 0x5EED));
  tuneToPitch(in.sample, kPluckPeriod + 0.5);
  in.volumeEnvelope = envelope(r, {{0, 64}, {1.5, 24}}, -1);
  in.fadeout = fadeout(r, 0.25);
  return in;
}

Instrument fmBell(TickRate r) {
  Instrument in;
  in.name = "fm bell";
  int length = static_cast<int>(1.4 * kDrumRate);
  // Ratio 3.5 puts the sidebands between harmonics: the metallic shimmer.
  in.sample = oneShotSample("fm bell", fmTone(kPluckPeriod, length, 3.5, 1.6, 0.55));
  tuneToPitch(in.sample, kPluckPeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {1.6, 40}}, -1);
  in.fadeout = fadeout(r, 0.5);
  return in;
}

Instrument musicBox(TickRate r, double index, double decaySeconds, const char* name) {
  Instrument in;
  in.name = name;
  int length = static_cast<int>(1.1 * kDrumRate);
  // A high whole-number ratio with a fast-falling index: the bright "tink"
  // of a comb tooth over a pure tone.
  in.sample = oneShotSample(name, fmTone(kPluckPeriod, length, 7.0, index, decaySeconds));
  tuneToPitch(in.sample, kPluckPeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {1.2, 36}}, -1);
  in.fadeout = fadeout(r, 0.3);
  return in;
}

Instrument triangleBass(TickRate r) {
  Instrument in;
  in.name = "triangle bass";
  in.sample = loopedSample("triangle bass", triangleCycle(kCyclePeriod), 0);
  tuneToPitch(in.sample, kCyclePeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {0.3, 54}}, 1);
  in.fadeout = fadeout(r, 0.06);
  return in;
}

Instrument pulseBass(TickRate r) {
  Instrument in;
  in.name = "pulse bass";
  in.sample = loopedSample("pulse bass", pulseCycle(kCyclePeriod, 0.25), 0);
  tuneToPitch(in.sample, kCyclePeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {0.15, 40}}, 1);
  in.fadeout = fadeout(r, 0.05);
  return in;
}

Instrument funkBass(TickRate r) {
  constexpr int kBassPeriod = 200;  // ~110 Hz at the synthesis rate
  Instrument in;
  in.name = "funk bass";
  int loopStart = 0;
  Wave w = pluckedSawBass(kBassPeriod, 45, loopStart);
  in.sample = loopedSample("funk bass", w, loopStart);
  tuneToPitch(in.sample, kBassPeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {0.25, 42}}, 1);
  in.fadeout = fadeout(r, 0.05);
  return in;
}

Instrument kickDrum(double startHz, double endHz, double decaySeconds) {
  return drum("kick", kick(startHz, endHz, decaySeconds), 128);
}
Instrument snareDrum(double bodyHz, double decaySeconds, uint32_t seed) {
  return drum("snare", snare(seed, bodyHz, decaySeconds), 120);
}
Instrument closedHat(double decaySeconds, uint32_t seed) {
  return drum("closed hat", hat(decaySeconds, seed), 150);
}
Instrument openHat() { return drum("open hat", hat(0.09, 0xF00D), 150); }
Instrument handClap() { return drum("clap", clap(0xC1A9), 110); }
Instrument shakerDrum(double attackSeconds, double decaySeconds, const char* name) {
  return drum(name, shaker(attackSeconds, decaySeconds, 0x5A4E), 150);
}
Instrument crashCymbal() { return drum("crash", shaker(0.002, 0.3, 0xC7A5), 150); }

Instrument sawLead(TickRate r, int brightness, const char* name) {
  Instrument in;
  in.name = name;
  in.sample = loopedSample(name, sawCycle(kCyclePeriod, brightness), 0);
  tuneToPitch(in.sample, kCyclePeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {0.15, 50}}, 1);
  in.fadeout = fadeout(r, 0.1);
  return in;
}

Instrument pwmLead(TickRate r, const char* name) {
  constexpr int kSweepCycles = 96;  // the width swings a few times a second
  Instrument in;
  in.name = name;
  in.sample = loopedSample(name, pwmLoop(kCyclePeriod, kSweepCycles, 0.12, 0.5), 0);
  tuneToPitch(in.sample, kCyclePeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {0.25, 48}}, 1);
  in.fadeout = fadeout(r, 0.15);
  return in;
}

Instrument chorusLead(TickRate r, const char* name) {
  constexpr int kLeadPeriod = 40;  // and 41: a fast shimmer between the two
  Instrument in;
  in.name = name;
  in.sample = loopedSample(name, detunedSawLoop(kLeadPeriod, 16), 0);
  tuneToPitch(in.sample, kLeadPeriod + 0.5);
  in.volumeEnvelope = envelope(r, {{0, 64}, {0.3, 52}}, 1);
  in.fadeout = fadeout(r, 0.2);
  return in;
}

Instrument glassBell(TickRate r) {
  Instrument in;
  in.name = "glass bell";
  int length = static_cast<int>(1.6 * kDrumRate);
  // A harmonic ratio with a deep index: bright partials high above the note.
  in.sample = oneShotSample("glass bell", fmTone(kPluckPeriod, length, 4.0, 2.6, 0.8));
  tuneToPitch(in.sample, kPluckPeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {1.8, 36}}, -1);
  in.fadeout = fadeout(r, 0.6);
  return in;
}

Instrument templeBell(TickRate r) {
  Instrument in;
  in.name = "temple bell";
  int length = static_cast<int>(2.0 * kDrumRate);
  // An irrational ratio: partials that belong to no harmonic series, a gong-like ring.
  in.sample = oneShotSample("temple bell", fmTone(kPluckPeriod, length, 2.76, 2.0, 0.9));
  tuneToPitch(in.sample, kPluckPeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {2.0, 30}}, -1);
  in.fadeout = fadeout(r, 0.8);
  return in;
}

Instrument koto(TickRate r) {
  Instrument in;
  in.name = "koto";
  int length = static_cast<int>(1.2 * kDrumRate);
  // Raw noise excites every harmonic: a brighter, more twangy pluck.
  in.sample = oneShotSample("koto", karplusStrong(kPluckPeriod, length, 0.995, 0x0C70, 0.1f));
  tuneToPitch(in.sample, kPluckPeriod + 0.5);
  in.volumeEnvelope = envelope(r, {{0, 64}, {1.5, 28}}, -1);
  in.fadeout = fadeout(r, 0.3);
  return in;
}

Instrument warmPad(TickRate r, double attackSeconds, double releaseSeconds) {
  constexpr int kPadPeriod = 100;
  Instrument in;
  in.name = "warm pad";
  in.sample = loopedSample("warm pad", detunedSawLoop(kPadPeriod, 4), 0);
  tuneToPitch(in.sample, kPadPeriod + 0.5);
  in.volumeEnvelope =
      envelope(r, {{0, 0}, {attackSeconds, 56}, {attackSeconds * 2, 64}, {attackSeconds * 4, 48}}, 3);
  in.fadeout = fadeout(r, releaseSeconds);
  in.vibratoDepth = 3;
  in.vibratoRate = 6;
  return in;
}

Instrument sineBass(TickRate r) {
  Instrument in;
  in.name = "sine bass";
  in.sample = loopedSample("sine bass", sineCycle(kCyclePeriod), 0);
  tuneToPitch(in.sample, kCyclePeriod);
  in.volumeEnvelope = envelope(r, {{0, 0}, {0.05, 64}, {0.6, 50}}, 2);
  in.fadeout = fadeout(r, 0.4);
  return in;
}

Instrument sawBass(TickRate r) {
  Instrument in;
  in.name = "saw bass";
  in.sample = loopedSample("saw bass", sawCycle(kCyclePeriod, 10), 0);
  tuneToPitch(in.sample, kCyclePeriod);
  in.volumeEnvelope = envelope(r, {{0, 64}, {0.12, 38}}, 1);
  in.fadeout = fadeout(r, 0.04);
  return in;
}

}  // namespace xmgen
