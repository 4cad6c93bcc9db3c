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
Instrument sawPad(TickRate rate, double attackSeconds, double releaseSeconds);
Instrument pluckedString(TickRate rate);
Instrument fmBell(TickRate rate);
Instrument musicBox(TickRate rate);
Instrument triangleBass(TickRate rate);
Instrument pulseBass(TickRate rate);
Instrument funkBass(TickRate rate);

// Drums: play them at C-4 (note 48) for their natural pitch.
constexpr int kDrumNote = 48;
Instrument kickDrum();
Instrument snareDrum();
Instrument closedHat();
Instrument openHat();
Instrument handClap();

}  // namespace xmgen
