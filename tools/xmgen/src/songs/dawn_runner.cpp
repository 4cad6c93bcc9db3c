// 3 "Dawn Runner": a driving trance track in A minor at 138 BPM: four on the
// floor, off-beat open hats, a rolling bass and a sixteenth-note arpeggio
// over i-VI-III-VII, a soaring lead in A and a breakdown before B.
// Form: intro | build | A | A' | breakdown | B | A'' ; loops to the build.
#include "arrange.h"
#include "instruments.h"
#include "songs.h"

namespace xmgen {
namespace {

constexpr int kBpm = 138;
constexpr int kRowsPerBar = 16;
constexpr int kSixteenth = 1;  // rows
constexpr int kEighth = 2;
constexpr int kQuarter = 4;
constexpr int kBars = 56;

enum Channel { kKickCh, kHatCh, kClapCh, kBassCh, kArpCh, kPadA, kPadB, kLeadCh, kChannels };
enum Instr { kKick = 1, kHat, kOpenHat, kClap, kBass, kArp, kPad, kLead };

const Key kKey{noteNumber(A, 4), kNaturalMinor, kNaturalMinor};

constexpr const char* kChordsA = "i VI III VII | i VI III VII";
constexpr const char* kMelodyA =
    "5 - - 1' - - 7 - | 6 - - 1' - - 3'~ - | 5 - - 3' - - 1' - | 2' - - 7 - - 5 - |"
    "5 - - 1' - - 7 - | 6 - - 1' - - 3'~ - | 5'~ - - 4' - - 3' - | 2' - 1' - - - . .";
// A' keeps the question and answers it with a falling line to the tonic.
constexpr const char* kMelodyA2 =
    "5 - - 1' - - 7 - | 6 - - 1' - - 3' - | 5 - - 3' - - 1' - | 2' - - 7 - - 5 - |"
    "3' - - 2' - - 1' - | 1' - - 7 - - 6 - | 5 - - 1' - - 7 - | 1' - - - - - . .";
constexpr const char* kChordsB = "VI VII i i | VI VII III V";
constexpr const char* kMelodyB =
    "1' - 3' - | 2' - 7 - | 1' - - - | 5 - 7 - | 6 - 1' - | 7 - 2' - | 3' - 2' 1' | #7 - - -";

const std::vector<DrumHit> kKit{{'k', kKick, 54}, {'h', kHat, 22}, {'o', kOpenHat, 26}, {'c', kClap, 46}};

void drums(Timeline& t, int bar, int bars, bool kick, bool clap) {
  int rows = bars * kRowsPerBar;
  if (kick) placeDrums(t, kKickCh, t.bar(bar), rows, "k...k...k...k...", kKit);
  placeDrums(t, kHatCh, t.bar(bar), rows, "h.o.h.o.h.o.h.oh", kKit);
  if (clap) placeDrums(t, kClapCh, t.bar(bar), rows, "....c.......c...", kKit);
}

void arp(Timeline& t, int bar, const char* chords, int volume) {
  placeArpeggio(t, {kArpCh, kArp, volume}, t.bar(bar), progression(kKey, chords, kRowsPerBar),
                "0 2 3 2 1 2 3 4", kSixteenth, noteNumber(A, 4));
}

void bass(Timeline& t, int bar, const char* chords) {
  placeBass(t, {kBassCh, kBass, 46}, t.bar(bar), progression(kKey, chords, kRowsPerBar), ". R R R",
            kSixteenth, noteNumber(F, 2));
}

void pads(Timeline& t, int bar, const char* chords) {
  placePad(t, {kPadA, kPadB}, kPad, 24, t.bar(bar), progression(kKey, chords, kRowsPerBar), noteNumber(E, 4),
           noteNumber(E, 5));
}

}  // namespace

Module composeDawnRunner() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // Arpeggio and pads wide, hats right, claps a touch left, the lead just
  // left of centre; kick and bass in the middle.
  t.pan(kArpCh, 40);
  t.pan(kPadA, 52);
  t.pan(kPadB, 208);
  t.pan(kHatCh, 200);
  t.pan(kClapCh, 112);
  t.pan(kLeadCh, 100);
  const Voice lead{kLeadCh, kLead, 46};
  // The lead glides into marked notes and sings with a fast vibrato.
  constexpr Expression soaring{3, 0x64, 0x30, 0};

  // Intro: beat, bass and arpeggio; a rising glide on the lead channel
  // calls the build in.
  drums(t, 0, 8, true, false);
  arp(t, 0, kChordsA, 30);
  bass(t, 0, kChordsA);
  t.note(kLeadCh, t.bar(6), noteNumber(E, 4), kLead, 24);
  for (int r = t.bar(6) + 1; r < t.bar(8); ++r) t.effect(kLeadCh, r, 0x1, 0x02);
  t.keyOff(kLeadCh, t.bar(8));

  // Build: pads and claps fill the space.
  drums(t, 8, 8, true, true);
  arp(t, 8, kChordsA, 26);
  bass(t, 8, kChordsA);
  pads(t, 8, kChordsA);

  // A and A': the lead enters; A' answers its question differently.
  for (int bar : {16, 24}) {
    drums(t, bar, 8, true, true);
    arp(t, bar, kChordsA, 26);
    bass(t, bar, kChordsA);
    pads(t, bar, kChordsA);
  }
  placeMelody(t, lead, t.bar(16), melody(kKey, kMelodyA, kEighth), 0, soaring);
  placeMelody(t, lead, t.bar(24), melody(kKey, kMelodyA2, kEighth), 0, soaring);

  // Breakdown: no kick, only pads, arpeggio and the B theme, slowly.
  drums(t, 32, 8, false, false);
  arp(t, 32, kChordsB, 22);
  pads(t, 32, kChordsB);
  placeMelody(t, lead, t.bar(32), melody(kKey, kMelodyB, kQuarter), 0, {6, 0x44, 0, 0});
  // The build back: claps double up over the last two bars.
  placeDrums(t, kClapCh, t.bar(38), 2 * kRowsPerBar, "c...c...c...c...c.c.c.c.cccccccc", kKit);

  // B at full power, then A'' to round off before the loop.
  drums(t, 40, 8, true, true);
  arp(t, 40, kChordsB, 26);
  bass(t, 40, kChordsB);
  pads(t, 40, kChordsB);
  placeMelody(t, lead, t.bar(40), melody(kKey, kMelodyB, kQuarter), 0, soaring);
  drums(t, 48, 8, true, true);
  arp(t, 48, kChordsA, 26);
  bass(t, 48, kChordsA);
  pads(t, 48, kChordsA);
  placeMelody(t, lead, t.bar(48), melody(kKey, kMelodyA, kEighth), 0, soaring);

  const TickRate rate = TickRate::forBpm(kBpm);
  // A long, deep club kick; a bright pad and a chorused saw lead.
  std::vector<Instrument> instruments{kickDrum(175.0, 44.0, 0.24),
                                      closedHat(0.022, 0x7A4C),
                                      openHat(),
                                      handClap(),
                                      pulseBass(rate),
                                      squarePluck(rate, 0.5, 0.25, "arp pluck"),
                                      sawPad(rate, 0.4, 0.6, 22, "trance pad"),
                                      chorusLead(rate, "chorus lead")};
  return t.toModule("Dawn Runner", 6, kBpm, 64, 8, 0.97, std::move(instruments));
}

}  // namespace xmgen
