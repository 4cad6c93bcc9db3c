// 2 "Teal Night": a calm ambient piece in D major at 76 BPM. Slow saw pads
// move through major-seventh chords with smooth voice leading; a glass bell
// sings a sparse melody answered by its own echo, which bounces from side
// to side; brushes and a plucked arpeggio join in B, and the night settles
// again in A'.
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
constexpr uint8_t kEchoLeft = 36, kEchoRight = 220;

enum Channel { kPad1, kPad2, kPad3, kBell, kEcho, kBass, kPluck, kBrush, kChannels };
enum Instr { kPad = 1, kBellInstr, kSubBass, kString, kBrushInstr };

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

// Brushes: a soft swish on the off-beats, stronger before the bar line.
const std::vector<DrumHit> kKit{{'b', kBrushInstr, 22}};

void padsAndBass(Timeline& t, int bar, const char* chords, int padVolume) {
  auto spans = progression(kKey, chords, kRowsPerBar);
  placePad(t, {kPad1, kPad2, kPad3}, kPad, padVolume, t.bar(bar), spans, noteNumber(A, 3), noteNumber(A, 5));
  placeBass(t, {kBass, kSubBass, 34}, t.bar(bar), spans, "R - - - - - - - - - - - 5 - - -", 1,
            noteNumber(A, 2));
}

// The bell and its echo; the echo answers from alternate sides.
void bell(Timeline& t, int bar, const char* text, int volume) {
  auto notes = melody(kKey, text, kQuarter);
  // Held bell notes get a slow, late vibrato, the glass singing.
  placeMelody(t, {kBell, kBellInstr, volume}, t.bar(bar), notes, 0, {6, 0x22, 0, 0});
  placeMelody(t, {kEcho, kBellInstr, volume * 2 / 5}, t.bar(bar) + kEchoDelay, notes);
  bool left = true;
  for (const NoteEvent& e : notes) {
    if (e.note < 0) continue;
    t.effect(kEcho, t.bar(bar) + kEchoDelay + e.row, 0x8, left ? kEchoLeft : kEchoRight);
    left = !left;
  }
}

// Pads that swell: each chord's level climbs by a volume slide every
// `every` rows (volume slides last a row each).
void swell(Timeline& t, int bar, int bars, int every) {
  for (int ch : {kPad1, kPad2, kPad3})
    for (int r = t.bar(bar) + 1; r < t.bar(bar + bars); r += every) t.volumeSlide(ch, r, 1, 0x10);
}

}  // namespace

Module composeTealNight() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // Pads spread left, centre and right, the bell left of centre with its
  // echo bouncing wide, the plucks left and the brushes right; the bass in
  // the middle.
  t.pan(kPad1, 40);
  t.pan(kPad3, 216);
  t.pan(kBell, 100);
  t.pan(kEcho, kEchoRight);
  t.pan(kPluck, 56);
  t.pan(kBrush, 200);

  // Pads set the colour and swell while the bell calls from far away.
  padsAndBass(t, 0, "Imaj7 Imaj7 vi7 Vsus4", 34);
  swell(t, 0, 4, 8);
  bell(t, 2, "5' - - - | 3' - 2' -", 28);

  padsAndBass(t, 4, kChordsQuestion, 30);
  bell(t, 4, kMelodyQuestion, 40);
  padsAndBass(t, 12, kChordsAnswer, 30);
  bell(t, 12, kMelodyAnswer, 40);
  placeDrums(t, kBrush, t.bar(16), t.bar(4), "....b.......b..B", kKit);

  // B: the plucked arpeggio and brushes add motion under a higher line;
  // everything opens up a little.
  padsAndBass(t, 20, kChordsB, 36);
  swell(t, 20, 2, 8);
  bell(t, 20, kMelodyB, 46);
  placeArpeggio(t, {kPluck, kString, 30}, t.bar(20), progression(kKey, kChordsB, kRowsPerBar),
                "0 2 1 3 2 4 3 2", kEighth, noteNumber(D, 4));
  placeDrums(t, kBrush, t.bar(20), t.bar(8), "..b...b...b...bB", kKit);

  // A': the answer returns, quieter, the arpeggio still turning underneath
  // and thinning out; the pads fade into the loop.
  padsAndBass(t, 28, kChordsAnswer, 26);
  bell(t, 28, kMelodyAnswer, 34);
  placeArpeggio(t, {kPluck, kString, 20}, t.bar(28), progression(kKey, kChordsAnswer, kRowsPerBar),
                "0 2 1 3 2 . . .", kEighth, noteNumber(D, 4));
  placeDrums(t, kBrush, t.bar(28), t.bar(4), "....b.......b...", kKit);
  for (int ch : {kPad1, kPad2, kPad3})
    for (int r = t.bar(34) + 1; r < t.bar(36); r += 4) t.volumeSlide(ch, r, 1, 0x01);

  const TickRate rate = TickRate::forBpm(kBpm);
  std::vector<Instrument> instruments{sawPad(rate, 1.2, 1.5), glassBell(rate), sineBass(rate),
                                      pluckedString(rate), shakerDrum(0.03, 0.07, "brush")};
  return t.toModule("Teal Night", 6, kBpm, 64, 0, 1.23, std::move(instruments));
}

}  // namespace xmgen
