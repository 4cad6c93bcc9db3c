// 7 "Candle Rush": the fast finale, E minor at 166 BPM, all eight channels.
// A bright saw lead and a pulse-width harmony race over a driving saw bass,
// a busy beat, chip chords and arpeggios; the dominant (B major, with its D
// sharp) pulls each phrase home. After a half-time break a riser lifts the
// whole band a tone, to F sharp minor, and a turnaround brings it back.
// Form: intro | A | B | break | A (up a tone) | B (up a tone) | turnaround.
#include "arrange.h"
#include "instruments.h"
#include "songs.h"

namespace xmgen {
namespace {

constexpr int kBpm = 166;
constexpr int kRowsPerBar = 16;
constexpr int kSixteenth = 1;  // rows
constexpr int kEighth = 2;
constexpr int kBars = 48;

enum Channel { kLeadCh, kHarmonyCh, kArpCh, kChordCh, kBassCh, kKickCh, kSnareCh, kHatCh, kChannels };
enum Instr { kLead = 1, kHarmony, kPluck, kBass, kKick, kSnare, kHat, kCrash };

const Key kKey{noteNumber(E, 4), kNaturalMinor, kNaturalMinor};
const Key kKeyUp{noteNumber(Fs, 4), kNaturalMinor, kNaturalMinor};  // the lift after the break

constexpr const char* kChordsA = "i VI VII i | i VI VII V";
constexpr const char* kMelodyA =
    "5 - 5 1'~ 7 - 5 3 | 3 - 3 5 6 - 5 3 | 2 - 2 4 6 - 5 4 | 5 - - - 3 - 2 - |"
    "5 - 5 1'~ 7 - 5 3 | 3 - 3 5 6 - 1' - | 2' - 1' - 7 - 6 - | #7 - - - 5 - . .";
constexpr const char* kChordsB = "iv i VII III | VI iv V V";
constexpr const char* kMelodyB =
    "4 - - 3 4 - 6 - | 5 - - 4 5 - 1'~ - | 7 - 6 - 4 - 2 - | 3 - - - 5 - 7 - |"
    "6 - 5 - 3 - 1 - | 4 - 6 - 1' - 6 - | #7 - - - 2'~ - 5 - | 5 - - - #7 - - -";

const std::vector<DrumHit> kKit{{'k', kKick, 56}, {'s', kSnare, 46}, {'h', kHat, 22}, {'c', kCrash, 40}};
// The saw lead slides into marked notes and sings on held ones.
constexpr Expression kRacing{3, 0x64, 0x40, 0};
constexpr Expression kHarmonyPlay{4, 0x42, 0x40, 0};

void drums(Timeline& t, int bar, int bars) {
  for (int b = 0; b < bars; ++b) {
    bool fill = b % 8 == 7;
    placeDrums(t, kKickCh, t.bar(bar + b), kRowsPerBar, fill ? "k.k.k.k.k.k.kkkk" : "k.....k.k.....k.", kKit);
    placeDrums(t, kSnareCh, t.bar(bar + b), kRowsPerBar, fill ? "....s...s.s.SSSS" : "....s.......s...",
               kKit);
    placeDrums(t, kHatCh, t.bar(bar + b), kRowsPerBar, "H.hhh.hhH.hhh.hh", kKit);
  }
  placeDrums(t, kHatCh, t.bar(bar), 1, "C", kKit);  // a crash marks each section
}

void band(Timeline& t, const Key& key, int bar, const char* chords) {
  auto spans = progression(key, chords, kRowsPerBar);
  // Octave bounce; the eighth bar (the dominant) climbs its chord back home.
  placeBass(t, {kBassCh, kBass, 48}, t.bar(bar), spans,
            "R O R O R O R O | R O R O R O R O | R O R O R O R O | R O R O R O R O |"
            "R O R O R O R O | R O R O R O R O | R O R O R O R O | R - 3 - 5 - O -",
            kEighth, noteNumber(C, 2));
  // Chords sit below the lead so passing notes never rub against them.
  placeTrackerChord(t, {kChordCh, kPluck, 24}, t.bar(bar), spans, "x-.x-.x.", kEighth, noteNumber(E, 3));
}

void arpeggio(Timeline& t, const Key& key, int bar, const char* chords, const char* figure, int volume) {
  placeArpeggio(t, {kArpCh, kPluck, volume}, t.bar(bar), progression(key, chords, kRowsPerBar), figure,
                kSixteenth, key.tonic + 12);
}

}  // namespace

Module composeCandleRush() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // Lead left of centre, harmony right, arpeggio and chords wide apart,
  // hats right, snare a touch left; kick and bass in the middle.
  t.pan(kLeadCh, 88);
  t.pan(kHarmonyCh, 200);
  t.pan(kArpCh, 224);
  t.pan(kChordCh, 36);
  t.pan(kSnareCh, 112);
  t.pan(kHatCh, 184);
  const Voice lead{kLeadCh, kLead, 40};
  const Voice harmony{kHarmonyCh, kHarmony, 26};

  // Intro: the engine starts at full tilt, the harmony holds a long tonic
  // and slides up to the fifth.
  band(t, kKey, 0, "i VI VII V");
  drums(t, 0, 4);
  arpeggio(t, kKey, 0, "i VI VII V", "0 1 2 3", 20);
  placeMelody(
      t, harmony, t.bar(0),
      melody(kKey, "1 - - - - - - - | - - - - - - - - | 3 - - - - - - - | 5~ - - - #7 - - -", kEighth), 0,
      kHarmonyPlay);

  for (const Key* key : {&kKey, &kKeyUp}) {
    const int bar = key == &kKey ? 4 : 24;
    auto melodyA = melody(*key, kMelodyA, kEighth);
    auto melodyB = melody(*key, kMelodyB, kEighth);
    band(t, *key, bar, kChordsA);
    drums(t, bar, 8);
    placeMelody(t, lead, t.bar(bar), melodyA, 0, kRacing);
    band(t, *key, bar + 8, kChordsB);
    drums(t, bar + 8, 8);
    placeMelody(t, lead, t.bar(bar + 8), melodyB, 0, kRacing);
    placeMelody(t, harmony, t.bar(bar + 8),
                harmonyBelow(*key, melodyB, progression(*key, kChordsB, kRowsPerBar)), 0, kHarmonyPlay);
    if (key == &kKeyUp) {
      // Up a tone everything doubles: harmony in A, arpeggios under B.
      placeMelody(t, harmony, t.bar(bar),
                  harmonyBelow(*key, melodyA, progression(*key, kChordsA, kRowsPerBar)), 0, kHarmonyPlay);
      arpeggio(t, *key, bar, kChordsA, "0 1 2 3 4 3 2 1", 16);
    }
    arpeggio(t, *key, bar + 8, kChordsB, "0 2 4 2", 14);
  }

  // Break: half time, the lead hammers the opening motif, and the harmony
  // rises a long way (a pitch slide) into the new key.
  band(t, kKey, 20, "i VI VII V");
  for (int b = 20; b < 24; ++b) {
    placeDrums(t, kKickCh, t.bar(b), kRowsPerBar, "k...............", kKit);
    placeDrums(t, kSnareCh, t.bar(b), kRowsPerBar, "........s.......", kKit);
    placeDrums(t, kHatCh, t.bar(b), kRowsPerBar, "h...h...h...h.h.", kKit);
  }
  for (int r = 0; r < kRowsPerBar; ++r) t.note(kSnareCh, t.bar(23) + r, kDrumNote, kSnare, 16 + 3 * r);
  arpeggio(t, kKey, 20, "i VI VII V", "0 1 2 3 4 3 2 1", 18);
  placeMelody(t, lead, t.bar(20), melody(kKey, "5 - 5 1' 7 - 5 3 | 2 - 2 4 #7 - 2' -", kEighth), 0, kRacing);
  t.note(kHarmonyCh, t.bar(22), noteNumber(B, 4), kHarmony, 24);
  for (int r = t.bar(22) + 1; r < t.bar(24); ++r) t.effect(kHarmonyCh, r, 0x1, 0x01);
  t.keyOff(kHarmonyCh, t.bar(24));

  // Turnaround back in E minor: iv-V twice, the lead climbs, and the last
  // bar's dominant falls straight into A at the loop.
  band(t, kKey, 40, "iv V VI VII | iv V V V");
  drums(t, 40, 8);
  arpeggio(t, kKey, 40, "iv V VI VII | iv V V V", "0 1 2 3 4 3 2 1", 16);
  placeMelody(t, lead, t.bar(40),
              melody(kKey,
                     "4 - 6 - 1' - 6 - | #7 - - - 2' - - - | 1' - 7 - 6 - 5 - | 7 - 1' - 2' - 3' - |"
                     "4' - - - 3' - 1' - | #7 - - - 2'~ - - - | #7 - - - - - - - | 5 - #7 - 2' - . .",
                     kEighth),
              0, kRacing);
  placeMelody(
      t, harmony, t.bar(44),
      melody(kKey, "1' - - - 6 - 4 - | 5 - - - #7 - - - | 2' - - - - - - - | #7 - - - . . . .", kEighth), 0,
      kHarmonyPlay);

  const TickRate rate = TickRate::forBpm(kBpm);
  // A heavy kit for the finale: a deep, long kick, a fat snare, a crash.
  std::vector<Instrument> instruments{sawLead(rate, 18, "saw lead"),
                                      pwmLead(rate, "pwm harmony"),
                                      squarePluck(rate, 0.5, 0.16, "square pluck"),
                                      sawBass(rate),
                                      kickDrum(150.0, 42.0, 0.2),
                                      snareDrum(165.0, 0.1, 0x5EA7),
                                      closedHat(0.03, 0x7A11),
                                      crashCymbal()};
  return t.toModule("Candle Rush", 6, kBpm, 64, 4, 0.98, std::move(instruments));
}

}  // namespace xmgen
