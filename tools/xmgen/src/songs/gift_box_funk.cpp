// 4 "Gift Box Funk": a sixteenth-note groove in E dorian at 104 BPM. The
// bass carries the piece with syncopated roots, octaves and ghost notes over
// a i7-IV7 vamp; chord stabs answer on the off-beats, a pulse lead plays
// call-and-response phrases; B lifts to the relative major colours.
// Form: groove | A | A (stabs busier) | B | groove break | A' | B ; loops to A.
#include "arrange.h"
#include "instruments.h"
#include "songs.h"

namespace xmgen {
namespace {

constexpr int kBpm = 104;
constexpr int kRowsPerBar = 16;
constexpr int kSixteenth = 1;  // rows
constexpr int kEighth = 2;
constexpr int kBars = 44;

enum Channel { kBassCh, kKickCh, kSnareCh, kHatCh, kStabCh, kLeadCh, kBellCh, kChannels };
enum Instr { kBass = 1, kKick, kSnare, kHat, kOpenHat, kStab, kLead, kBell };

const Key kKey{noteNumber(E, 4), kDorian, kDorian};

constexpr const char* kVamp = "i7 IV7 i7 IV7 | i7 IV7 i7 IV7";
constexpr const char* kMelodyA =
    ". 5 - 7 1'~ - 7 5 | 6 - 5 - 3 - . . | . 5 - 7 1' - 2' 3'~ | 2' - 1' - 6 - . . |"
    ". 5 - 7 1'~ - 7 5 | 6 - 5 - 3 - 5 - | 1' - 7 5 3 - 5 - | 1 - - - . . . .";
constexpr const char* kChordsB = "IIImaj7 IIImaj7 IV7 IV7 | ii7 ii7 v7 IV7";
constexpr const char* kMelodyB =
    "3' - 2' - 7 - 5 - | 2' - - - . 7 1' 2' | 3' - 2' - 6 - 5 - | 6 - - - . . . . |"
    "2' - 1' - 6 - 4 - | 1' - - - 2' 1' 6 - | 5 - 7 - 2' - 4' - | 3' - 2' - 1' - 6 -";

constexpr const char* kBassGroove = "R-.r.OR-.R.5.7o.";
constexpr const char* kBassB = "R-.R..O.r.R-5-O.";

const std::vector<DrumHit> kKit{
    {'k', kKick, 48}, {'s', kSnare, 48}, {'g', kSnare, 14}, {'h', kHat, 28}, {'o', kOpenHat, 26}};

// The swing: every off sixteenth of the hats comes a tick late, and the
// snare's ghost notes a tick later still.
void groove(Timeline& t, int bar, int bars, bool busy) {
  int rows = bars * kRowsPerBar;
  placeDrums(t, kKickCh, t.bar(bar), rows, "k..k..k...k..k..", kKit);
  placeDrums(t, kSnareCh, t.bar(bar), rows, busy ? "....s..g.g..s..g" : "....s.......s...", kKit);
  placeDrums(t, kHatCh, t.bar(bar), rows, "HhhhHhhhHhhhHhoh", kKit);
  for (int r = 1; r < rows; r += 2) t.noteDelay(kHatCh, t.bar(bar) + r, 1);
  if (busy)
    for (int b = 0; b < bars; ++b)
      for (int r : {7, 9, 15}) t.noteDelay(kSnareCh, t.bar(bar + b) + r, 2);
}

// The bass line with a player's touch: ghost notes (lower case in the
// rhythm) are choked after a couple of ticks, and a note held on "-" at the
// middle of the bar falls off in pitch.
void bassLine(Timeline& t, int bar, const std::vector<ChordSpan>& spans, const char* rhythm) {
  placeBass(t, {kBassCh, kBass, 42}, t.bar(bar), spans, rhythm, kSixteenth, noteNumber(E, 2));
  const std::string_view r(rhythm);
  for (int row = 0; row < spanRows(spans); ++row) {
    char symbol = r[row % r.size()];
    if (symbol == 'r' || symbol == 'o') t.noteCut(kBassCh, t.bar(bar) + row, 2);
    if (symbol == '-' && row % kRowsPerBar == 7) t.effect(kBassCh, t.bar(bar) + row, 0x2, 0x0C);
  }
}

void band(Timeline& t, int bar, const char* chords, const char* bassRhythm, const char* stabs) {
  auto spans = progression(kKey, chords, kRowsPerBar);
  bassLine(t, bar, spans, bassRhythm);
  placeTrackerChord(t, {kStabCh, kStab, 36}, t.bar(bar), spans, stabs, kSixteenth, noteNumber(E, 4));
}

}  // namespace

Module composeGiftBoxFunk() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // Stabs left and the bell right, call and response across the room; the
  // lead a little left of centre, hats right, snare a touch left; bass and
  // kick in the middle.
  t.pan(kStabCh, 28);
  t.pan(kBellCh, 224);
  t.pan(kHatCh, 208);
  t.pan(kSnareCh, 108);
  t.pan(kLeadCh, 84);
  const Voice lead{kLeadCh, kLead, 48};
  // The pulse lead bends into marked notes and gets a slow vibrato on long ones.
  const Expression bluesy{3, 0x43, 0x28, 0};
  const Voice bell{kBellCh, kBell, 24};
  const char* stabs = "..x...x...x.x...";
  const char* busyStabs = "..x-..x.x.x.x-.x";

  // The groove: bass, drums and stabs, the bell calling the tune's first
  // notes ahead of the lead.
  groove(t, 0, 4, true);
  placeMelody(t, lead, t.bar(0), melody(kKey, "1' - - 7 1'~ - . . | . . . . . . . .", kEighth), 0, bluesy);
  band(t, 0, "i7 IV7 i7 IV7", kBassGroove, busyStabs);
  const Voice call{kBellCh, kBell, 40};
  placeMelody(t, call, t.bar(1) + 4 * kEighth, melody(kKey, ". 5 - 7 1' - 7 5", kEighth), 12);
  placeMelody(t, call, t.bar(3) + 4 * kEighth, melody(kKey, ". 5 - 7 1' - 2' 3'", kEighth), 12);

  // A twice; the second time the bell answers each lead phrase an octave up.
  band(t, 4, kVamp, kBassGroove, stabs);
  groove(t, 4, 8, false);
  placeMelody(t, lead, t.bar(4), melody(kKey, kMelodyA, kEighth), 0, bluesy);
  band(t, 12, kVamp, kBassGroove, busyStabs);
  groove(t, 12, 8, true);
  placeMelody(t, lead, t.bar(12), melody(kKey, kMelodyA, kEighth), 0, bluesy);
  placeMelody(t, bell, t.bar(12) + 4 * kEighth, melody(kKey, ". 5 - 7 1' - 7 5", kEighth), 12);
  placeMelody(t, bell, t.bar(16) + 4 * kEighth, melody(kKey, ". 5 - 7 1' - 7 5", kEighth), 12);

  // B: major-seventh colour, the lead climbs and falls back to the vamp.
  band(t, 20, kChordsB, kBassB, stabs);
  groove(t, 20, 8, true);
  placeMelody(t, lead, t.bar(20), melody(kKey, kMelodyB, kEighth), 0, bluesy);

  // Break: four bars of bass and drums, then A and B again.
  groove(t, 28, 4, true);
  bassLine(t, 28, progression(kKey, "i7 i7 i7 IV7", kRowsPerBar), kBassGroove);
  band(t, 32, kVamp, kBassGroove, busyStabs);
  groove(t, 32, 8, true);
  placeMelody(t, lead, t.bar(32), melody(kKey, kMelodyA, kEighth), 0, bluesy);
  placeMelody(t, bell, t.bar(32),
              harmonyBelow(kKey, melody(kKey, kMelodyA, kEighth), progression(kKey, kVamp, kRowsPerBar)), 12);
  band(t, 40, "IIImaj7 IV7 ii7 IV7", kBassB, stabs);
  groove(t, 40, 4, true);
  placeMelody(
      t, lead, t.bar(40),
      melody(kKey, "3' - 2' - 7 - 5 - | 6 - - - . . . . | 2' - 1' - 6 - 4 - | 5 - - - . . . .", kEighth), 0,
      bluesy);

  const TickRate rate = TickRate::forBpm(kBpm);
  // A dry, tight kit: a short kick, a crisp high snare, very short hats.
  std::vector<Instrument> instruments{funkBass(rate),
                                      kickDrum(130.0, 52.0, 0.11),
                                      snareDrum(240.0, 0.05, 0xF0CC),
                                      closedHat(0.012, 0xF11C),
                                      openHat(),
                                      squarePluck(rate, 0.25, 0.18, "stab"),
                                      squareLead(rate, 0.25, "pulse lead"),
                                      fmBell(rate)};
  return t.toModule("Gift Box Funk", 6, kBpm, 64, 4, 1.32, std::move(instruments));
}

}  // namespace xmgen
