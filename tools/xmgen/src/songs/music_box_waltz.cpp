// 5 "Music Box Waltz": a music box in F major, 3/4 at 120 BPM. An original
// waltz tune (two 8-bar periods) frames the birthday song itself; the second
// time round a second comb plays in thirds below.
// Form: intro | waltz | birthday song | waltz (thirds) | birthday song (thirds) | coda.
#include "arrange.h"
#include "instruments.h"
#include "songs.h"

namespace xmgen {
namespace {

constexpr int kBpm = 120;
constexpr int kRowsPerBar = 12;  // three beats of four rows
constexpr int kEighth = 2;       // rows
constexpr int kPickup = 2 * kEighth;
constexpr int kBars = 56;

enum Channel { kTune, kThirds, kArpCh, kBassCh, kTickCh, kChannels };
// Each voice has its own teeth on the comb (and so its own stereo place).
enum Instr { kBox = 1, kTick, kSecondBox, kChordBox, kLowBox };

const Key kKey{noteNumber(F, 5), kMajor, kMajor};

constexpr const char* kWaltzChords = "I vi ii V | I vi IV,IV,V I | IV V iii vi | ii V7 I I";
constexpr const char* kWaltz =
    "3 - - - 2 3 | 6 - 5 - 3 - | 4 - - - 3 4 | 5 - - - . . |"
    "3 - - - 2 3 | 6 - 5 - 3 - | 4 - 6 - 7, - | 1 - - - . . |"
    "4 - - - 6 - | 5 - - - 2 - | 3 - - - 7, - | 1 - - - 6, - |"
    "2 - 4 - 6 - | 5 - 4 - 2 - | 3 - - - 2 1 | 1 - - - . . ";

// The birthday song starts on a two-eighth pickup at the end of the bar
// before it; these chords start with its first full bar.
constexpr const char* kBirthdayChords = "I V V7 I | I IV I,I,V I";
constexpr const char* kBirthday =
    "5, 5, | 6, - 5, - 1 - | 7, - - - 5, 5, | 6, - 5, - 2 - | 1 - - - 5, 5, |"
    "5 - 3 - 1 - | 7, - 6, - 4 4 | 3 - 1 - 2 - | 1 - - - . .";

void accompany(Timeline& t, int bar, const char* chords) {
  auto spans = progression(kKey, chords, kRowsPerBar);
  placeBass(t, {kBassCh, kLowBox, 48}, t.bar(bar), spans, "R - - - - -", kEighth, noteNumber(F, 3));
  // The rest on the downbeat damps the last broken-chord note so it does not
  // ring into the next chord.
  placeArpeggio(t, {kArpCh, kChordBox, 34}, t.bar(bar), spans, ". . 1 2 3 2", kEighth, noteNumber(F, 4));
  // The soft tick of the mechanism on each beat, stronger on the one.
  placeDrums(t, kTickCh, t.bar(bar), spanRows(spans), "T...t...t...", {{'t', kTick, 10}});
}

}  // namespace

Module composeMusicBoxWaltz() {
  Timeline t(kChannels, kRowsPerBar, kBars);

  // The tune a little left and its thirds right, the broken chords further
  // left, the mechanism's tick right; the bass comb near the middle.
  t.pan(kTune, 96);
  t.pan(kThirds, 192);
  t.pan(kArpCh, 44);
  t.pan(kBassCh, 148);
  t.pan(kTickCh, 212);
  const Voice tune{kTune, kBox, 50};
  const Voice thirds{kThirds, kSecondBox, 38};

  accompany(t, 0, "I IV V7 I");

  accompany(t, 4, kWaltzChords);
  placeMelody(t, tune, t.bar(4), melody(kKey, kWaltz, kEighth));
  accompany(t, 20, kBirthdayChords);
  placeMelody(t, tune, t.bar(20) - kPickup, melody(kKey, kBirthday, kEighth));

  accompany(t, 28, kWaltzChords);
  placeMelody(t, tune, t.bar(28), melody(kKey, kWaltz, kEighth));
  placeMelody(
      t, thirds, t.bar(28),
      harmonyBelow(kKey, melody(kKey, kWaltz, kEighth), progression(kKey, kWaltzChords, kRowsPerBar)));
  accompany(t, 44, kBirthdayChords);
  placeMelody(t, tune, t.bar(44) - kPickup, melody(kKey, kBirthday, kEighth));
  placeMelody(t, thirds, t.bar(44) - kPickup,
              harmonyBelow(kKey, melody(kKey, kBirthday, kEighth),
                           progression(kKey, kBirthdayChords, kRowsPerBar), -kPickup));

  // Coda: the tune's last phrase an octave up, the box winding down into
  // the tonic (the loop sets the tempo back) as the last note dies away.
  accompany(t, 52, "IV V7 I I");
  placeMelody(t, tune, t.bar(52),
              melody(kKey, "4 - 6 - 1' - | 7 - - - 5 - | 1' - - - - - | - - - - . .", kEighth));
  const int ritardando[] = {112, 104, 96, 88, 80, 72};  // BPM, every half bar from bar 53
  for (int i = 0; i < 6; ++i) t.tempo(kThirds, t.bar(53) + i * kRowsPerBar / 2, ritardando[i]);
  for (int r = t.bar(54) + 2; r < t.bar(55) + 8; r += 4) t.volumeSlide(kTune, r, 1, 0x01);

  const TickRate rate = TickRate::forBpm(kBpm);
  Instrument tick = closedHat(0.01, 0x71C4);  // shorter and drier than any drum kit's hat
  tick.name = "tick";
  std::vector<Instrument> instruments{musicBox(rate), tick, musicBox(rate, 1.0, 0.9, "music box second"),
                                      musicBox(rate, 0.9, 0.8, "music box chords"),
                                      musicBox(rate, 0.6, 1.2, "music box low")};
  return t.toModule("Music Box Waltz", 6, kBpm, 48, 0, 1.08, std::move(instruments));
}

}  // namespace xmgen
