// 1 "Birthday Chip": a bright, bouncy chiptune in C major at 140 BPM.
// Form: intro | A A(harmony) | B | A'(arpeggio) | break | B(harmony) | A'' | coda,
// A is an 8-bar period (4-bar question ending open on the IV, answer closing
// on the tonic), B climbs in a sequence and turns back through ii-V.
#include "arrange.h"
#include "instruments.h"
#include "songs.h"

namespace xmgen {
namespace {

constexpr int kBpm = 140;
constexpr int kRowsPerBar = 16;  // a row is a sixteenth note
constexpr int kEighth = 2;       // rows
constexpr int kBars = 60;

enum Channel { kLead, kSecond, kChords, kBass, kDrums, kHats, kChannels };
enum Instr { kSquare = 1, kPulse, kThin, kBassTri, kKick, kSnare, kHat, kOpenHat };

const Key kKey{noteNumber(C, 5), kMajor, kMajor};

constexpr const char* kChordsA = "I V vi IV | I V IV,V I";
constexpr const char* kMelodyA =
    "1 - 3 5 1' - 5 - | 7 - 5 - 2' - 7 - | 1' - 6 - 3 - 6 - | 6 - 5 4 5 - - . |"
    "1 - 3 5 1' - 5 - | 7 - 5 - 2' - 4' - | 6 - 1' - 7 - 2' - | 1' - - - . . . .";

constexpr const char* kChordsB = "IV V iii vi | ii V I V7";
constexpr const char* kMelodyB =
    "6 - - 5 6 - 1' - | 7 - - 6 7 - 2' - | 3' - 2' - 1' - 7 - | 1' - - - 6 - - - |"
    "4 - 6 - 1' - 6 - | 7 - 2' - 5' - 4' - | 3' - 1' - 5 - 3 - | 2 - 5, - 7, - 2 -";

// Octave bounce; an 8-bar section ends with a walk up the tonic chord into
// the next one (shorter sections never reach it).
constexpr const char* kBassBounce =
    "R O R O R O R O | R O R O R O R O | R O R O R O R O | R O R O R O R O |"
    "R O R O R O R O | R O R O R O R O | R O R O R O R O | R - 3 - 5 - O -";
constexpr const char* kBassWalk = "R - 5 - O - 5 -";
constexpr const char* kOffbeatChords = ". x . x . x . x";
constexpr const char* kBeat = "k...s...k.k.s...";
constexpr const char* kBeatFill = "k...s...k.k.s.SS";
constexpr const char* kHatsEighths = "H.h.h.h.H.h.h.o.";

const std::vector<DrumHit> kKit{{'k', kKick, 56}, {'s', kSnare, 44}, {'h', kHat, 26}, {'o', kOpenHat, 24}};

// Drums for `bars` bars with a fill in the last bar of every four.
void drums(Timeline& t, int bar, int bars) {
  for (int b = 0; b < bars; ++b) {
    placeDrums(t, kDrums, t.bar(bar + b), kRowsPerBar, b % 4 == 3 ? kBeatFill : kBeat, kKit);
    placeDrums(t, kHats, t.bar(bar + b), kRowsPerBar, kHatsEighths, kKit);
  }
}

void rhythmSection(Timeline& t, int bar, const char* chords, const char* bass) {
  auto spans = progression(kKey, chords, kRowsPerBar);
  placeTrackerChord(t, {kChords, kThin, 22}, t.bar(bar), spans, kOffbeatChords, kEighth, noteNumber(E, 4));
  placeBass(t, {kBass, kBassTri, 50}, t.bar(bar), spans, bass, kEighth, noteNumber(C, 3));
}

}  // namespace

Module composeBirthdayChip() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // A little stereo width: accompaniment to the sides, lead and bass centred.
  t.pan(kSecond, 168);
  t.pan(kChords, 88);
  t.pan(kHats, 160);
  const Voice lead{kLead, kSquare, 40};
  const Voice harmony{kSecond, kPulse, 26};
  auto melodyA = melody(kKey, kMelodyA, kEighth);
  auto thirdsA = harmonyBelow(kKey, melodyA, progression(kKey, kChordsA, kRowsPerBar));
  auto melodyB = melody(kKey, kMelodyB, kEighth);
  auto thirdsB = harmonyBelow(kKey, melodyB, progression(kKey, kChordsB, kRowsPerBar));

  // Intro: chords and bass, the beat arrives in bar 3.
  rhythmSection(t, 0, "I V vi IV", kBassBounce);
  placeDrums(t, kHats, t.bar(0), t.bar(4), kHatsEighths, kKit);
  placeDrums(t, kDrums, t.bar(2), t.bar(2), kBeatFill, kKit);

  // A, then A again with a second voice a third below.
  for (int bar : {4, 12}) {
    rhythmSection(t, bar, kChordsA, kBassBounce);
    drums(t, bar, 8);
    placeMelody(t, lead, t.bar(bar), melodyA);
  }
  placeMelody(t, harmony, t.bar(12), thirdsA);

  // B: the walking bass lets the sequence breathe.
  rhythmSection(t, 20, kChordsB, kBassWalk);
  drums(t, 20, 8);
  placeMelody(t, lead, t.bar(20), melodyB);
  placeArpeggio(t, {kSecond, kThin, 16}, t.bar(20), progression(kKey, kChordsB, kRowsPerBar), "0 1 2 3 2 1",
                1, noteNumber(C, 5));

  // A': the tune over sparkling broken chords.
  rhythmSection(t, 28, kChordsA, kBassBounce);
  drums(t, 28, 8);
  placeMelody(t, lead, t.bar(28), melodyA);
  placeArpeggio(t, {kSecond, kThin, 18}, t.bar(28), progression(kKey, kChordsA, kRowsPerBar), "0 1 2 1", 1,
                noteNumber(C, 5));

  // Break: the band alone, the lead only hints at the opening motif.
  rhythmSection(t, 36, "I V vi IV", kBassWalk);
  drums(t, 36, 4);
  placeMelody(t, lead, t.bar(38), melody(kKey, "1 - 3 5 1' - 5 - | 7 - 5 - 2' - . .", kEighth));

  // B and A'' with the second voice in thirds throughout.
  rhythmSection(t, 40, kChordsB, kBassWalk);
  drums(t, 40, 8);
  placeMelody(t, lead, t.bar(40), melodyB);
  placeMelody(t, harmony, t.bar(40), thirdsB);
  rhythmSection(t, 48, kChordsA, kBassBounce);
  drums(t, 48, 8);
  placeMelody(t, lead, t.bar(48), melodyA);
  placeMelody(t, harmony, t.bar(48), thirdsA);

  // Coda: a plagal turn and a last bright tonic before the loop.
  rhythmSection(t, 56, "IV V I I", kBassWalk);
  drums(t, 56, 3);
  placeMelody(
      t, lead, t.bar(56),
      melody(kKey, "6 - 5 - 4 - 6 - | 7 - - - 2' - - - | 1' - - - - - - - | - - - - . . . .", kEighth));
  placeMelody(t, harmony, t.bar(56),
              melody(kKey, "4 - 3 - 2 - 4 - | 5 - - - 7 - - - | 5 - - - - - - - | - - - - . . . .", kEighth));
  placeDrums(t, kDrums, t.bar(59), kRowsPerBar, "K...............", kKit);

  const TickRate rate = TickRate::forBpm(kBpm);
  std::vector<Instrument> instruments{squareLead(rate, 0.5, "square lead"),
                                      squareLead(rate, 0.25, "pulse lead"),
                                      squarePluck(rate, 0.125, 0.3, "thin pulse"),
                                      triangleBass(rate),
                                      kickDrum(),
                                      snareDrum(),
                                      closedHat(),
                                      openHat()};
  return t.toModule("Birthday Chip", 6, kBpm, 64, 4, 1.0, std::move(instruments));
}

}  // namespace xmgen
