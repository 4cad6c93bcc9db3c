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
// "~" marks the chiptune slides up into the octave and down into the cadence.
constexpr const char* kMelodyA =
    "1 - 3 5 1'~ - 5 - | 7 - 5 - 2' - 7 - | 1' - 6 - 3 - 6 - | 6 - 5 4 5 - - . |"
    "1 - 3 5 1'~ - 5 - | 7 - 5 - 2' - 4' - | 6 - 1' - 7 - 2' - | 1'~ - - - . . . .";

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
// The square lead sings: a quick slide into marked notes, vibrato on held ones.
constexpr Expression kSinging{4, 0x53, 0x30, 0};

// Drums for `bars` bars with a fill in the last bar of every four; the
// fill's last two snares are flams (the second stroke a tick late).
void drums(Timeline& t, int bar, int bars) {
  for (int b = 0; b < bars; ++b) {
    placeDrums(t, kDrums, t.bar(bar + b), kRowsPerBar, b % 4 == 3 ? kBeatFill : kBeat, kKit);
    if (b % 4 == 3) t.noteDelay(kDrums, t.bar(bar + b) + 15, 2);
    placeDrums(t, kHats, t.bar(bar + b), kRowsPerBar, kHatsEighths, kKit);
  }
}

void rhythmSection(Timeline& t, int bar, const char* chords, const char* bass, int chordVolume = 22) {
  auto spans = progression(kKey, chords, kRowsPerBar);
  placeTrackerChord(t, {kChords, kThin, chordVolume}, t.bar(bar), spans, kOffbeatChords, kEighth,
                    noteNumber(E, 4));
  placeBass(t, {kBass, kBassTri, 42}, t.bar(bar), spans, bass, kEighth, noteNumber(C, 3));
}

}  // namespace

Module composeBirthdayChip() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // Lead a touch left, its second voice and the hats right, chip chords
  // left: the two squares answer across the room; kick and bass centred.
  t.pan(kLead, 76);
  t.pan(kSecond, 216);
  t.pan(kChords, 32);
  t.pan(kHats, 212);
  const Voice lead{kLead, kSquare, 40};
  const Voice harmony{kSecond, kPulse, 26};
  auto melodyA = melody(kKey, kMelodyA, kEighth);
  auto thirdsA = harmonyBelow(kKey, melodyA, progression(kKey, kChordsA, kRowsPerBar));
  auto melodyB = melody(kKey, kMelodyB, kEighth);
  auto thirdsB = harmonyBelow(kKey, melodyB, progression(kKey, kChordsB, kRowsPerBar));

  // Intro: the band with a sparkling arpeggio; the lead teases the hook,
  // then its pick-up slides into A.
  rhythmSection(t, 0, "I V vi IV", kBassBounce);
  drums(t, 0, 4);
  placeArpeggio(t, {kSecond, kThin, 30}, t.bar(0), progression(kKey, "I V vi IV", kRowsPerBar), "0 1 2 3 2 1",
                1, noteNumber(C, 5));
  placeMelody(t, lead, t.bar(0), melody(kKey, "1 - 3 5 1'~ - 5 - | 7 - 5 - 2' - . .", kEighth), 0, kSinging);
  placeMelody(t, lead, t.bar(3) + 8, melody(kKey, "4, - 6, - 1~ - 2 -", 1), 0, kSinging);

  // A, then A again with a second voice a third below.
  for (int bar : {4, 12}) {
    rhythmSection(t, bar, kChordsA, kBassBounce);
    drums(t, bar, 8);
    placeMelody(t, lead, t.bar(bar), melodyA, 0, kSinging);
  }
  placeMelody(t, harmony, t.bar(12), thirdsA);

  // B: the walking bass lets the sequence breathe.
  rhythmSection(t, 20, kChordsB, kBassWalk);
  drums(t, 20, 8);
  placeMelody(t, lead, t.bar(20), melodyB, 0, kSinging);
  placeArpeggio(t, {kSecond, kThin, 16}, t.bar(20), progression(kKey, kChordsB, kRowsPerBar), "0 1 2 3 2 1",
                1, noteNumber(C, 5));

  // A': the tune over sparkling broken chords.
  rhythmSection(t, 28, kChordsA, kBassBounce);
  drums(t, 28, 8);
  placeMelody(t, lead, t.bar(28), melodyA, 0, kSinging);
  placeArpeggio(t, {kSecond, kThin, 18}, t.bar(28), progression(kKey, kChordsA, kRowsPerBar), "0 1 2 1", 1,
                noteNumber(C, 5));

  // Break: the band drops back (softer chords, kick alone), the lead only hints
  // at the opening motif, and a snare roll swells into B.
  rhythmSection(t, 36, "I V vi IV", kBassWalk, 14);
  placeDrums(t, kHats, t.bar(36), t.bar(3), kHatsEighths, kKit);
  placeDrums(t, kDrums, t.bar(36), t.bar(3), "k.......k.......", kKit);
  for (int r = 0; r < kRowsPerBar; ++r)
    t.note(kDrums, t.bar(39) + r, kDrumNote, r % 4 == 0 ? kKick : kSnare, 14 + 3 * r);
  placeMelody(t, lead, t.bar(38), melody(kKey, "1 - 3 5 1' - 5 - | 7 - 5 - 2' - . .", kEighth));

  // B and A'' with the second voice in thirds throughout.
  rhythmSection(t, 40, kChordsB, kBassWalk);
  drums(t, 40, 8);
  placeMelody(t, lead, t.bar(40), melodyB, 0, kSinging);
  placeMelody(t, harmony, t.bar(40), thirdsB);
  rhythmSection(t, 48, kChordsA, kBassBounce);
  drums(t, 48, 8);
  placeMelody(t, lead, t.bar(48), melodyA, 0, kSinging);
  placeMelody(t, harmony, t.bar(48), thirdsA);

  // Coda: a plagal turn and a last bright tonic before the loop.
  rhythmSection(t, 56, "IV V I I", kBassWalk);
  drums(t, 56, 3);
  placeMelody(
      t, lead, t.bar(56),
      melody(kKey, "6 - 5 - 4 - 6 - | 7 - - - 2' - - - | 1' - - - - - - - | - - - - . . . .", kEighth), 0,
      kSinging);
  placeMelody(t, harmony, t.bar(56),
              melody(kKey, "4 - 3 - 2 - 4 - | 5 - - - 7 - - - | 5 - - - - - - - | - - - - . . . .", kEighth));
  placeDrums(t, kDrums, t.bar(59), kRowsPerBar, "K...............", kKit);

  const TickRate rate = TickRate::forBpm(kBpm);
  // A light chip kit: a short, high kick and a snappy snare.
  std::vector<Instrument> instruments{squareLead(rate, 0.5, "square lead"),
                                      squareLead(rate, 0.25, "pulse lead"),
                                      squarePluck(rate, 0.125, 0.3, "thin pulse"),
                                      triangleBass(rate),
                                      kickDrum(190.0, 56.0, 0.12),
                                      snareDrum(230.0, 0.06),
                                      closedHat(),
                                      openHat()};
  return t.toModule("Birthday Chip", 6, kBpm, 64, 4, 0.9, std::move(instruments));
}

}  // namespace xmgen
