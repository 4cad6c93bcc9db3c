// 2 "Teal Night": a calm ambient piece in D major at 76 BPM. Slow saw pads
// move through major-seventh chords with smooth voice leading; a bell sings
// a sparse melody answered by its own echo; a plucked arpeggio joins in B.
// Form: pads | A (question, answer) | B | A' ; loops back to the pads.
#include "arrange.h"
#include "instruments.h"
#include "songs.h"

namespace xmgen {
namespace {

constexpr int kBpm = 76;
constexpr int kRowsPerBar = 16;
constexpr int kQuarter = 4;  // rows
constexpr int kEighth = 2;
constexpr int kEchoDelay = 3;  // rows: a dotted sixteenth behind the bell
constexpr int kBars = 36;

enum Channel { kPad1, kPad2, kPad3, kBell, kEcho, kBass, kPluck, kChannels };
enum Instr { kPad = 1, kBellInstr, kTriangle, kString };

const Key kKey{noteNumber(D, 5), kMajor, kMajor};

constexpr const char* kChordsQuestion = "Imaj7 Imaj7 vi7 vi7 IVmaj7 IVmaj7 Vsus4 V";
constexpr const char* kChordsAnswer = "Imaj7 Imaj7 vi7 vi7 IVmaj7 IVmaj7 Vsus4 Imaj7";
constexpr const char* kMelodyQuestion =
    "3 - - 5 | 7 - - - | 6 - 5 3 | 5 - - - | 6 - - 1' | 7 - - 6 | 5 - 4 - | 2 - - -";
constexpr const char* kMelodyAnswer =
    "3 - - 5 | 7 - - - | 6 - 5 3 | 5 - - - | 6 - - 5 | 3 - 2 - | 2 - 7, - | 1 - - -";

constexpr const char* kChordsB = "IVmaj7 IVmaj7 iii7 vi7 ii7 ii7 Vsus4 V";
constexpr const char* kMelodyB =
    "1' - 7 - | 6 - - - | 5 - 3 - | 6 - 5 - | 5 - 4 2 | 2 - - - | 4 - 5 - | 7, - - -";

void padsAndBass(Timeline& t, int bar, const char* chords) {
  auto spans = progression(kKey, chords, kRowsPerBar);
  placePad(t, {kPad1, kPad2, kPad3}, kPad, 30, t.bar(bar), spans, noteNumber(F, 3), noteNumber(E, 5));
  placeBass(t, {kBass, kTriangle, 40}, t.bar(bar), spans, "R - - - - - - - - - - - - - - -", 1,
            noteNumber(A, 2));
}

void bell(Timeline& t, int bar, const char* text) {
  auto notes = melody(kKey, text, kQuarter);
  placeMelody(t, {kBell, kBellInstr, 40}, t.bar(bar), notes);
  placeMelody(t, {kEcho, kBellInstr, 16}, t.bar(bar) + kEchoDelay, notes);
}

}  // namespace

Module composeTealNight() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // A little stereo width: accompaniment to the sides, lead and bass centred.
  t.pan(kPad1, 72);
  t.pan(kPad3, 184);
  t.pan(kBell, 112);
  t.pan(kEcho, 176);
  t.pan(kPluck, 88);

  // Pads alone set the colour.
  padsAndBass(t, 0, "Imaj7 Imaj7 vi7 Vsus4");

  padsAndBass(t, 4, kChordsQuestion);
  bell(t, 4, kMelodyQuestion);
  padsAndBass(t, 12, kChordsAnswer);
  bell(t, 12, kMelodyAnswer);

  // B: the plucked arpeggio adds gentle motion under a higher line.
  padsAndBass(t, 20, kChordsB);
  bell(t, 20, kMelodyB);
  placeArpeggio(t, {kPluck, kString, 26}, t.bar(20), progression(kKey, kChordsB, kRowsPerBar),
                "0 2 1 3 2 4 3 2", kEighth, noteNumber(D, 4));

  // A': the answer returns with the arpeggio still turning underneath.
  padsAndBass(t, 28, kChordsAnswer);
  bell(t, 28, kMelodyAnswer);
  placeArpeggio(t, {kPluck, kString, 22}, t.bar(28), progression(kKey, kChordsAnswer, kRowsPerBar),
                "0 2 1 3 2 4 3 2", kEighth, noteNumber(D, 4));

  const TickRate rate = TickRate::forBpm(kBpm);
  std::vector<Instrument> instruments{sawPad(rate, 1.2, 1.5), fmBell(rate), triangleBass(rate),
                                      pluckedString(rate)};
  return t.toModule("Teal Night", 6, kBpm, 64, 0, 1.55, std::move(instruments));
}

}  // namespace xmgen
