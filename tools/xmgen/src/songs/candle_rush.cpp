// 7 "Candle Rush": the fast finale, E minor at 166 BPM, all eight channels.
// Driving octave bass, a busy beat, chip chords and a square lead with a
// harmony; the dominant (B major, with its D sharp) pulls each phrase home.
// Form: intro | A | A (harmony) | B | A' (arpeggio) | break | B | A'' | coda.
#include "arrange.h"
#include "instruments.h"
#include "songs.h"

namespace xmgen {
namespace {

constexpr int kBpm = 166;
constexpr int kRowsPerBar = 16;
constexpr int kSixteenth = 1;  // rows
constexpr int kEighth = 2;
constexpr int kBars = 60;

enum Channel { kLeadCh, kHarmonyCh, kArpCh, kChordCh, kBassCh, kKickCh, kSnareCh, kHatCh, kChannels };
enum Instr { kLead = 1, kHarmony, kThin, kBass, kKick, kSnare, kHat, kOpenHat };

const Key kKey{noteNumber(E, 4), kNaturalMinor, kNaturalMinor};

constexpr const char* kChordsA = "i VI VII i | i VI VII V";
constexpr const char* kMelodyA =
    "5 - 5 1' 7 - 5 3 | 3 - 3 5 6 - 5 3 | 2 - 2 4 6 - 5 4 | 5 - - - 3 - 2 - |"
    "5 - 5 1' 7 - 5 3 | 3 - 3 5 6 - 1' - | 2' - 1' - 7 - 6 - | #7 - - - 5 - . .";
constexpr const char* kChordsB = "iv i VII III | VI iv V V";
constexpr const char* kMelodyB =
    "4 - - 3 4 - 6 - | 5 - - 4 5 - 1' - | 7 - 6 - 4 - 2 - | 3 - - - 5 - 7 - |"
    "6 - 5 - 3 - 1 - | 4 - 6 - 1' - 6 - | #7 - - - 2' - 5 - | 5 - - - #7 - - -";

const std::vector<DrumHit> kKit{{'k', kKick, 56}, {'s', kSnare, 44}, {'h', kHat, 20}, {'o', kOpenHat, 20}};

void drums(Timeline& t, int bar, int bars) {
  for (int b = 0; b < bars; ++b) {
    bool fill = b % 8 == 7;
    placeDrums(t, kKickCh, t.bar(bar + b), kRowsPerBar, fill ? "k.k.k.k.k.k.kkkk" : "k.....k.k.....k.", kKit);
    placeDrums(t, kSnareCh, t.bar(bar + b), kRowsPerBar, fill ? "....s...s.s.SSSS" : "....s.......s...",
               kKit);
    placeDrums(t, kHatCh, t.bar(bar + b), kRowsPerBar, "H.hoh.hoH.hoh.ho", kKit);
  }
}

void band(Timeline& t, int bar, const char* chords) {
  auto spans = progression(kKey, chords, kRowsPerBar);
  // Octave bounce; the eighth bar (the dominant) climbs its chord back home.
  placeBass(t, {kBassCh, kBass, 50}, t.bar(bar), spans,
            "R O R O R O R O | R O R O R O R O | R O R O R O R O | R O R O R O R O |"
            "R O R O R O R O | R O R O R O R O | R O R O R O R O | R - 3 - 5 - O -",
            kEighth, noteNumber(C, 2));
  // Chords sit below the lead so passing notes never rub against them.
  placeTrackerChord(t, {kChordCh, kThin, 22}, t.bar(bar), spans, "x-.x-.x.", kEighth, noteNumber(E, 3));
}

}  // namespace

Module composeCandleRush() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // A little stereo width: accompaniment to the sides, lead and bass centred.
  t.pan(kHarmonyCh, 168);
  t.pan(kArpCh, 84);
  t.pan(kHatCh, 160);
  const Voice lead{kLeadCh, kLead, 42};
  const Voice harmony{kHarmonyCh, kHarmony, 28};
  auto melodyA = melody(kKey, kMelodyA, kEighth);
  auto melodyB = melody(kKey, kMelodyB, kEighth);
  auto harmonyA = harmonyBelow(kKey, melodyA, progression(kKey, kChordsA, kRowsPerBar));
  auto harmonyB = harmonyBelow(kKey, melodyB, progression(kKey, kChordsB, kRowsPerBar));
  auto arpA = [&](int bar) {
    placeArpeggio(t, {kArpCh, kThin, 16}, t.bar(bar), progression(kKey, kChordsA, kRowsPerBar),
                  "0 1 2 3 4 3 2 1", kSixteenth, noteNumber(E, 5));
  };

  // Intro: the engine starts, bass and drums with a rising arpeggio.
  band(t, 0, "i VI VII V");
  drums(t, 0, 4);
  placeArpeggio(t, {kArpCh, kThin, 16}, t.bar(0), progression(kKey, "i VI VII V", kRowsPerBar), "0 1 2 3",
                kSixteenth, noteNumber(E, 5));

  band(t, 4, kChordsA);
  drums(t, 4, 8);
  placeMelody(t, lead, t.bar(4), melodyA);
  band(t, 12, kChordsA);
  drums(t, 12, 8);
  placeMelody(t, lead, t.bar(12), melodyA);
  placeMelody(t, harmony, t.bar(12), harmonyA);

  band(t, 20, kChordsB);
  drums(t, 20, 8);
  placeMelody(t, lead, t.bar(20), melodyB);
  placeMelody(t, harmony, t.bar(20), harmonyB);

  band(t, 28, kChordsA);
  drums(t, 28, 8);
  placeMelody(t, lead, t.bar(28), melodyA);
  arpA(28);

  // Break: drums and bass only, the lead hammers the opening motif.
  band(t, 36, "i VI VII V");
  drums(t, 36, 4);
  placeMelody(t, lead, t.bar(38), melody(kKey, "5 - 5 1' 7 - 5 3 | 2 - 2 4 #7 - 2' -", kEighth));

  band(t, 40, kChordsB);
  drums(t, 40, 8);
  placeMelody(t, lead, t.bar(40), melodyB);
  placeMelody(t, harmony, t.bar(40), harmonyB);
  band(t, 48, kChordsA);
  drums(t, 48, 8);
  placeMelody(t, lead, t.bar(48), melodyA);
  placeMelody(t, harmony, t.bar(48), harmonyA);
  arpA(48);

  // Coda: iv-V-i and a held tonic.
  band(t, 56, "iv V i i");
  drums(t, 56, 3);
  placeMelody(
      t, lead, t.bar(56),
      melody(kKey, "4 - 6 - 1' - 6 - | #7 - - - 2' - - - | 1' - - - - - - - | - - - - . . . .", kEighth));
  placeDrums(t, kKickCh, t.bar(59), kRowsPerBar, "K...............", kKit);

  const TickRate rate = TickRate::forBpm(kBpm);
  std::vector<Instrument> instruments{squareLead(rate, 0.5, "square lead"),
                                      squareLead(rate, 0.25, "pulse lead"),
                                      squarePluck(rate, 0.125, 0.2, "thin pulse"),
                                      pulseBass(rate),
                                      kickDrum(),
                                      snareDrum(),
                                      closedHat(),
                                      openHat()};
  return t.toModule("Candle Rush", 6, kBpm, 64, 4, 1.0, std::move(instruments));
}

}  // namespace xmgen
