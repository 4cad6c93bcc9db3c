// 6 "Pagoda Dreams": a slow, dreamy piece at 70 BPM. A koto plays the
// melody in the F major pentatonic (F G A C D); temple bells answer its
// phrases in the gaps, an octave higher, over warm pads and a rain stick.
// The chords are soft added-note colours that avoid any leading-tone pull.
// Form: intro | A | B | dream (bells alone over swelling pads) | A' (koto
// an octave up) | B' (first half) | outro.
#include "arrange.h"
#include "instruments.h"
#include "songs.h"

namespace xmgen {
namespace {

constexpr int kBpm = 70;
constexpr int kRowsPerBar = 16;
constexpr int kEighth = 2;  // rows
constexpr int kBars = 40;

enum Channel { kKotoCh, kBellCh, kPadA, kPadB, kBassCh, kRainCh, kCymbalCh, kChannels };
enum Instr { kKoto = 1, kBell, kPad, kTriangle, kRain, kCymbal };

const Key kKey{noteNumber(F, 5), kMajorPentatonic, kMajor};

constexpr const char* kChordsA = "Iadd9 vi7 IVmaj7 Vsus4 | Iadd9 vi7 IVmaj7 Iadd9";
constexpr const char* kMelodyA =
    "3 - - 4 5 - 4 - | 3 - - - 2 1 2 - | 3 - 5 - 1'~ - - - | 5 - 4 - 2 - - - |"
    "3 - - 4 5 - 4 - | 1' - - - 5 4 5 - | 3 - 2 - 1 - 5, - | 1 - - - - - . .";
// The bells' answers sit where the koto holds or rests.
constexpr const char* kBellsA =
    ". . . . . . . . | . . 5 4 . . . . | . . . . . 5 - - | . . . . . 2 1 - |"
    ". . . . . . . . | . . 5 4 . . . . | . . . . . . . . | . . 5 - 3 - 1 -";
constexpr const char* kChordsB = "vi7 iii7 IVmaj7 Iadd9 | vi7 iii7 IVmaj7 Vsus4";
constexpr const char* kMelodyB =
    "5 - - - 4 - 3 - | 4 - - - 3 - 2 - | 3 - 5 - 4 - 3 - | 2 - - - 1 - - - |"
    "5 - 1'~ - 5 - 4 - | 3 - - - 4 - 3 - | 2 - 3 - 5 - - - | 4 - - - 2 - . .";

const std::vector<DrumHit> kKit{{'r', kRain, 28}, {'c', kCymbal, 22}};
// The koto bends into marked notes and trembles on long ones.
constexpr Expression kKotoPlay{4, 0x33, 0x20, 0};

void ground(Timeline& t, int bar, const char* chords, int padVolume, bool bass) {
  auto spans = progression(kKey, chords, kRowsPerBar);
  placePad(t, {kPadA, kPadB}, kPad, padVolume, t.bar(bar), spans, noteNumber(C, 4), noteNumber(C, 5));
  if (bass)
    placeBass(t, {kBassCh, kTriangle, 24}, t.bar(bar), spans, "R - - - - - - - 5 - - - - - - -", 1,
              noteNumber(D, 2));
}

void rain(Timeline& t, int bar, int bars) {
  placeDrums(t, kRainCh, t.bar(bar), t.bar(bars), "..r...r...r.r.r.", kKit);
  placeDrums(t, kCymbalCh, t.bar(bar), t.bar(bars), "C...............................", kKit);
}

}  // namespace

Module composePagodaDreams() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // The koto left of centre and the bells right, pads wide apart, rain
  // right and the finger cymbal left; the bass in the middle.
  t.pan(kKotoCh, 92);
  t.pan(kBellCh, 196);
  t.pan(kPadA, 56);
  t.pan(kPadB, 200);
  t.pan(kRainCh, 176);
  t.pan(kCymbalCh, 72);
  const Voice kotoVoice{kKotoCh, kKoto, 42};
  const Voice bells{kBellCh, kBell, 36};

  // Intro: a temple bell tolls over the pads while the koto turns a
  // broken chord.
  ground(t, 0, "Iadd9 vi7 IVmaj7 Vsus4", 40, true);
  placeArpeggio(t, {kKotoCh, kKoto, 34}, t.bar(0), progression(kKey, "Iadd9 vi7 IVmaj7 Vsus4", kRowsPerBar),
                "0 2 3 1 2 - 3 -", kEighth, noteNumber(F, 4));
  placeMelody(t, bells, t.bar(0),
              melody(kKey, "1 - - - - - - - | . . . . . . . . | 5, - - - - - - - | . . . . . . . .", kEighth),
              12);
  rain(t, 0, 4);

  // A: the koto's phrases with the bells answering.
  ground(t, 4, kChordsA, 38, true);
  placeMelody(t, kotoVoice, t.bar(4), melody(kKey, kMelodyA, kEighth), 0, kKotoPlay);
  placeMelody(t, bells, t.bar(4), melody(kKey, kBellsA, kEighth), 12);
  rain(t, 4, 8);

  // B: the pads open up; the bells ring the fifth of each chord.
  ground(t, 12, kChordsB, 42, true);
  placeMelody(t, kotoVoice, t.bar(12), melody(kKey, kMelodyB, kEighth), 0, kKotoPlay);
  placeArpeggio(t, bells, t.bar(12), progression(kKey, kChordsB, kRowsPerBar), ". . . . 2 - - -", kEighth,
                noteNumber(F, 5));
  rain(t, 12, 8);
  placeDrums(t, kCymbalCh, t.bar(12), t.bar(8), "C.......c.......", kKit);

  // Dream: no koto, no bass; the bells cascade down the chords while the
  // pads swell and settle.
  ground(t, 20, "IVmaj7 Iadd9 IVmaj7 Vsus4", 22, false);
  for (int ch : {kPadA, kPadB}) {
    for (int r = t.bar(20) + 2; r < t.bar(22); r += 8) t.volumeSlide(ch, r, 1, 0x10);
    for (int r = t.bar(22) + 2; r < t.bar(24); r += 8) t.volumeSlide(ch, r, 1, 0x01);
  }
  placeArpeggio(t, {kBellCh, kBell, 22}, t.bar(20),
                progression(kKey, "IVmaj7 Iadd9 IVmaj7 Vsus4", kRowsPerBar), "4 - 2 - 1 - 0 -", kEighth,
                noteNumber(F, 5));
  placeDrums(t, kCymbalCh, t.bar(20), t.bar(4), "C...............", kKit);

  // A': the koto an octave higher, further into the dream.
  ground(t, 24, kChordsA, 38, true);
  placeMelody(t, kotoVoice, t.bar(24), melody(kKey, kMelodyA, kEighth), 12, kKotoPlay);
  placeMelody(t, bells, t.bar(24), melody(kKey, kBellsA, kEighth), 12);
  rain(t, 24, 8);

  // B' (its first half) comes home to the tonic; the outro recalls the
  // opening phrase and the koto's last note dies away into the loop.
  ground(t, 32, "vi7 iii7 IVmaj7 Iadd9", 40, true);
  placeMelody(t, kotoVoice, t.bar(32),
              melody(kKey, "5 - - - 4 - 3 - | 4 - - - 3 - 2 - | 3 - 5 - 4 - 3 - | 2 - - - 1 - - -", kEighth),
              0, kKotoPlay);
  rain(t, 32, 4);
  ground(t, 36, "Iadd9 vi7 IVmaj7 Iadd9", 34, true);
  placeMelody(t, kotoVoice, t.bar(36),
              melody(kKey, "3 - - 4 5 - 4 - | 3 - - - 2 1 2 - | 1 - - - - - - - | - - - - . . . .", kEighth),
              0, {4, 0x33, 0x20, 0x01});
  placeMelody(t, bells, t.bar(37),
              melody(kKey, ". . . . 5 - - - | . . . . . . . . | 1 - - - - - - -", kEighth), 12);
  placeDrums(t, kRainCh, t.bar(36), t.bar(2), "..r.......r.....", kKit);

  const TickRate rate = TickRate::forBpm(kBpm);
  std::vector<Instrument> instruments{koto(rate),
                                      templeBell(rate),
                                      warmPad(rate, 1.0, 1.4),
                                      triangleBass(rate),
                                      shakerDrum(0.06, 0.1, "rain stick"),
                                      closedHat(0.2, 0xC1AB)};
  instruments.back().name = instruments.back().sample.name = "finger cymbal";
  return t.toModule("Pagoda Dreams", 6, kBpm, 64, 0, 1.52, std::move(instruments));
}

}  // namespace xmgen
