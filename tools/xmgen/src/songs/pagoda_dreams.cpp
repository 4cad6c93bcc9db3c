// 6 "Pagoda Dreams": a slow, dreamy piece at 70 BPM. The melody keeps to the
// F major pentatonic (F G A C D), played on a plucked string with a bell
// echo, over soft added-note chords that avoid any leading-tone pull.
// Form: intro | A (question, answer) | B | A' | outro.
#include "arrange.h"
#include "instruments.h"
#include "songs.h"

namespace xmgen {
namespace {

constexpr int kBpm = 70;
constexpr int kRowsPerBar = 16;
constexpr int kEighth = 2;     // rows
constexpr int kEchoDelay = 6;  // rows: a dotted eighth behind
constexpr int kBars = 32;

enum Channel { kPluckCh, kEchoCh, kPadA, kPadB, kBassCh, kPercCh, kChannels };
enum Instr { kString = 1, kBell, kPad, kTriangle, kHat, kKick };

const Key kKey{noteNumber(F, 5), kMajorPentatonic, kMajor};

constexpr const char* kChordsA = "Iadd9 vi7 IVmaj7 Vsus4 | Iadd9 vi7 IVmaj7 Iadd9";
constexpr const char* kMelodyA =
    "3 - - 4 5 - 4 - | 3 - - - 2 1 2 - | 3 - 5 - 1' - - - | 5 - 4 - 2 - - - |"
    "3 - - 4 5 - 4 - | 1' - - - 5 4 5 - | 3 - 2 - 1 - 5, - | 1 - - - - - . .";
constexpr const char* kChordsB = "vi7 iii7 IVmaj7 Iadd9 | vi7 iii7 IVmaj7 Vsus4";
constexpr const char* kMelodyB =
    "5 - - - 4 - 3 - | 4 - - - 3 - 2 - | 3 - 5 - 4 - 3 - | 2 - - - 1 - - - |"
    "5 - 1' - 5 - 4 - | 3 - - - 4 - 3 - | 2 - 3 - 5 - - - | 4 - - - 2 - . .";

const std::vector<DrumHit> kKit{{'k', kKick, 30}, {'h', kHat, 12}};

void ground(Timeline& t, int bar, const char* chords, bool percussion) {
  auto spans = progression(kKey, chords, kRowsPerBar);
  placePad(t, {kPadA, kPadB}, kPad, 32, t.bar(bar), spans, noteNumber(A, 3), noteNumber(A, 4));
  placeBass(t, {kBassCh, kTriangle, 38}, t.bar(bar), spans, "R - - - - - 5 - - - - - O - - -", 1,
            noteNumber(D, 2));
  if (percussion) placeDrums(t, kPercCh, t.bar(bar), spanRows(spans), "k.....h...h.h...", kKit);
}

void tune(Timeline& t, int bar, const char* text, int transpose) {
  auto notes = melody(kKey, text, kEighth);
  placeMelody(t, {kPluckCh, kString, 38}, t.bar(bar), notes, transpose);
  placeMelody(t, {kEchoCh, kBell, 20}, t.bar(bar) + kEchoDelay, notes, transpose);
}

}  // namespace

Module composePagodaDreams() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // A little stereo width: accompaniment to the sides, lead and bass centred.
  t.pan(kPluckCh, 104);
  t.pan(kEchoCh, 184);
  t.pan(kPadA, 72);
  t.pan(kPadB, 184);

  ground(t, 0, "Iadd9 vi7 IVmaj7 Vsus4", false);
  placeArpeggio(t, {kEchoCh, kBell, 16}, t.bar(2), progression(kKey, "IVmaj7 Vsus4", kRowsPerBar),
                "0 - - 2 - - 3 -", kEighth, noteNumber(F, 5));

  ground(t, 4, kChordsA, true);
  tune(t, 4, kMelodyA, 0);
  ground(t, 12, kChordsB, true);
  tune(t, 12, kMelodyB, 0);
  // A' an octave lower: warmer, as if further away.
  ground(t, 20, kChordsA, true);
  tune(t, 20, kMelodyA, -12);

  // Outro: the opening phrase once more over the tonic, fading to the loop.
  ground(t, 28, "Iadd9 vi7 IVmaj7 Iadd9", false);
  tune(t, 28, "3 - - 4 5 - 4 - | 3 - - - 2 1 2 - | 1 - - - - - - - | - - - - . . . .", 0);

  const TickRate rate = TickRate::forBpm(kBpm);
  std::vector<Instrument> instruments{pluckedString(rate), fmBell(rate), sawPad(rate, 0.8, 1.2),
                                      triangleBass(rate),  closedHat(),  kickDrum()};
  return t.toModule("Pagoda Dreams", 6, kBpm, 64, 0, 1.66, std::move(instruments));
}

}  // namespace xmgen
