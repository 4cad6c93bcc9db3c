// The instrument bank: each function turns a synthesised wave into an XM
// instrument with tuning, loop, volume envelope and release. Times are given
// in seconds and converted with the song's tick rate (ticks per second =
// BPM * 2 / 5), so an instrument sounds the same at any tempo.
#pragma once

#include "xm_module.h"

namespace xmgen {

struct TickRate {
  double perSecond;
  static TickRate forBpm(int bpm) { return {bpm * 0.4}; }
};

// Pitched instruments: note numbers sound at their true pitch (A-4 = 440 Hz).
Instrument squareLead(TickRate rate, double duty, const char* name);
Instrument squarePluck(TickRate rate, double duty, double decaySeconds, const char* name);
// `brightness`: the harmonic the saws roll off above.
Instrument sawPad(TickRate rate, double attackSeconds, double releaseSeconds, int brightness = 10,
                  const char* name = "saw pad");
Instrument pluckedString(TickRate rate);
Instrument fmBell(TickRate rate);
// A comb of the music box; the low teeth ring longer with less of the
// bright "tink" (`index`) than the high ones.
Instrument musicBox(TickRate rate, double index = 1.2, double decaySeconds = 0.9,
                    const char* name = "music box");
Instrument triangleBass(TickRate rate);
Instrument pulseBass(TickRate rate);
Instrument funkBass(TickRate rate);
// Song-specific colours.
Instrument sawLead(TickRate rate, int brightness, const char* name);
Instrument pwmLead(TickRate rate, const char* name);
// Two saws a sample apart in period: a chorused lead that cuts through.
Instrument chorusLead(TickRate rate, const char* name);
Instrument glassBell(TickRate rate);
Instrument templeBell(TickRate rate);
Instrument koto(TickRate rate);
Instrument warmPad(TickRate rate, double attackSeconds, double releaseSeconds);
Instrument sineBass(TickRate rate);
Instrument sawBass(TickRate rate);

// Drums: play them at C-4 (note 48) for their natural pitch.
constexpr int kDrumNote = 48;
// Each song tunes its own kit: see kick() and snare() in synth.h.
Instrument kickDrum(double startHz = 168.0, double endHz = 48.0, double decaySeconds = 0.16);
Instrument snareDrum(double bodyHz = 190.0, double decaySeconds = 0.07, uint32_t seed = 0xBEEF);
Instrument closedHat(double decaySeconds = 0.018, uint32_t seed = 0xCAFE);
Instrument openHat();
Instrument handClap();
Instrument shakerDrum(double attackSeconds, double decaySeconds, const char* name);
Instrument crashCymbal();

}  // namespace xmgen
