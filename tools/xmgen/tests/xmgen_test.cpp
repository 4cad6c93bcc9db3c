// Unit tests for the generator's building blocks: chord spelling, melody
// notation, the harmony voice, pattern sharing and the XM byte layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "arrange.h"
#include "instruments.h"
#include "songs.h"
#include "theory.h"
#include "xm_writer.h"

namespace xmgen {
namespace {

// C-4 is 48, so this tonic is 60, the note that degree 1 gives in the melody tests.
const Key kCMajor{noteNumber(C, 5), kMajor, kMajor};
const Key kAMinor{noteNumber(A, 4), kNaturalMinor, kNaturalMinor};

struct ChordCase {
  const Key* key;
  const char* numeral;
  int root;
  std::vector<int> intervals;
};

// The case of the numeral decides the third, not the scale: V in A minor must come out as E major
// {0, 4, 7}, although natural minor has a G natural. Intervals are semitones above the root, so
// the added ninth is 14, an octave plus a whole tone.
TEST(Theory, RomanNumeralsSpellChords) {
  const ChordCase cases[] = {
      {&kCMajor, "I", C, {0, 4, 7}},       {&kCMajor, "vi", A, {0, 3, 7}},
      {&kCMajor, "V7", G, {0, 4, 7, 10}},  {&kCMajor, "Imaj7", C, {0, 4, 7, 11}},
      {&kCMajor, "ii7", D, {0, 3, 7, 10}}, {&kCMajor, "viio", B, {0, 3, 6}},
      {&kCMajor, "Vsus4", G, {0, 5, 7}},   {&kCMajor, "Iadd9", C, {0, 4, 7, 14}},
      {&kCMajor, "bVII", Bb, {0, 4, 7}},   {&kAMinor, "i", A, {0, 3, 7}},
      {&kAMinor, "VI", F, {0, 4, 7}},      {&kAMinor, "V", E, {0, 4, 7}},
  };
  for (const ChordCase& c : cases) {
    Chord chord = parseChord(*c.key, c.numeral);
    EXPECT_EQ(chord.root, c.root) << c.numeral;
    EXPECT_EQ(chord.intervals, c.intervals) << c.numeral;
  }
  // One string has no valid degree; the other has a valid degree with an unknown suffix. Both must
  // be refused rather than read as a plain chord.
  EXPECT_THROW(parseChord(kCMajor, "X"), std::invalid_argument);
  EXPECT_THROW(parseChord(kCMajor, "Iblah"), std::invalid_argument);
}

TEST(Theory, ProgressionSplitsBars) {
  // A bar is 16 rows here, and the comma shares the second bar equally: IV takes rows 16 to 23 and
  // V takes rows 24 to 31.
  auto spans = progression(kCMajor, "I | IV,V", 16);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[1].row, 16);
  EXPECT_EQ(spans[1].length, 8);
  EXPECT_EQ(spans[2].row, 24);
  EXPECT_EQ(spans[2].chord.root, G);
}

TEST(Theory, MelodyNotation) {
  // Each token lasts two rows, and the bar line takes no time. A dash lengthens the note before
  // it, so the first note lasts 4 rows; a dot becomes an event of its own with note -1. The quote
  // raises by an octave (64 to 76) and the comma lowers by one (67 to 55).
  auto notes = melody(kCMajor, "1 - 3' | . 5, #4 b7", 2);
  const NoteEvent expected[] = {{0, 4, 60}, {4, 2, 76}, {6, 2, -1}, {8, 2, 55}, {10, 2, 66}, {12, 2, 70}};
  ASSERT_EQ(notes.size(), std::size(expected));
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].row, expected[i].row) << i;
    EXPECT_EQ(notes[i].length, expected[i].length) << i;
    EXPECT_EQ(notes[i].note, expected[i].note) << i;
  }
  auto glide = melody(kCMajor, "1 5~", 2);
  EXPECT_FALSE(glide[0].slide);
  EXPECT_TRUE(glide[1].slide);
  EXPECT_EQ(glide[1].note, 67);
  // A dash at the start has no note to lengthen.
  EXPECT_THROW(melody(kCMajor, "- 1", 2), std::invalid_argument);
  EXPECT_THROW(melody(kCMajor, "8x", 2), std::invalid_argument);
}

TEST(Theory, HarmonyTakesChordTonesAndHoldsUnderPassingNotes) {
  // Over C major: E5 and G5 are chord tones and take C5 and E5; the passing
  // F5 would rub a semitone against E5, so it takes the third below (D5);
  // the passing A5 sits a fifth above D5, so D5 holds.
  auto tune = melody(kCMajor, "3 5 4 6", 4);
  // One chord spans all four notes of four rows each, so the notes differ only in being chord
  // tones or passing notes.
  auto chords = progression(kCMajor, "I", 16);
  auto harmony = harmonyBelow(kCMajor, tune, chords);
  const int expected[] = {noteNumber(C, 5), noteNumber(E, 5), noteNumber(D, 5), noteNumber(D, 5)};
  for (size_t i = 0; i < harmony.size(); ++i) EXPECT_EQ(harmony[i].note, expected[i]) << i;
}

TEST(Arrange, IdenticalPatternsAreStoredOnce) {
  Timeline t(4, 16, 12);  // three patterns of 64 rows
  // Bars 0 and 8 open the first and third patterns, which become identical; the middle one stays
  // empty. Restart bar 4 is row 64, the start of the second pattern, hence order index 1.
  for (int bar : {0, 8}) t.note(0, t.bar(bar), 48, 1, 64);
  Module m = t.toModule("t", 6, 125, 64, 4, 1.0, {});
  EXPECT_EQ(m.patterns.size(), 2u);
  EXPECT_EQ(m.order, (std::vector<uint8_t>{0, 1, 0}));
  EXPECT_EQ(m.restart, 1);
}

TEST(Arrange, RejectsLoudMixAndRestartInsidePattern) {
  Timeline t(4, 16, 4);
  // Volume 60 scaled by 1.5 would be 90, above the limit of 64. The second call uses a scale of
  // 1.0, so only its restart bar can be at fault: bar 1 is row 16, inside a 64-row pattern.
  t.note(0, 0, 48, 1, 60);
  EXPECT_THROW(t.toModule("t", 6, 125, 64, 0, 1.5, {}), std::invalid_argument);
  EXPECT_THROW(t.toModule("t", 6, 125, 64, 1, 1.0, {}), std::invalid_argument);
}

TEST(Arrange, GlidesCarryTheSoundAndVibratoFollowsHeldNotes) {
  Timeline t(4, 16, 4);
  // At two rows per token, the first note fills rows 0 to 7 and the glide rows 8 to 15, which puts
  // the key off at row 16.
  placeMelody(t, {0, 1, 40}, 0, melody(kCMajor, "1 - - - 5~ - - -", 2), 0, {4, 0x53, 0x20, 0});
  Module m = t.toModule("t", 6, 125, 64, 0, 1.0, {});
  const auto& cells = m.patterns[0].cells;
  auto at = [&](int row) { return cells[static_cast<size_t>(row) * 4]; };
  EXPECT_EQ(at(0).instrument, 1);
  EXPECT_EQ(at(4).effect, 0x4);  // vibrato once the note has been held four rows
  EXPECT_EQ(at(4).param, 0x53);
  // Cells store notes 1-based, so 67 is written as 68.
  EXPECT_EQ(at(8).note, 67 + 1);
  EXPECT_EQ(at(8).instrument, 0);  // no instrument: the note glides instead of striking
  EXPECT_EQ(at(8).effect, 0x3);
  EXPECT_EQ(at(8).param, 0x20);
  EXPECT_EQ(at(16).note, kFileKeyOff);
}

TEST(Arrange, InstrumentsTakeTheirChannelsPlaceAndASlowedEndingLoopsAtTempo) {
  Timeline t(4, 16, 8);
  t.pan(0, 40);
  t.pan(1, 200);
  // The instrument is first heard on channel 0, so its default panning becomes 40. Channel 1 then
  // needs a panning effect for the same instrument one bar later, at row 16 of the loop pattern.
  t.note(0, t.bar(4), 48, 1, 64);
  t.note(1, t.bar(5), 48, 1, 64);  // the same instrument on the other side
  t.tempo(2, t.bar(7), 90);
  Module m = t.toModule("t", 6, 125, 64, 4, 1.0, std::vector<Instrument>(1));
  EXPECT_EQ(m.instruments[0].sample.panning, 40);
  const auto& loop = m.patterns[m.order[m.restart]].cells;
  EXPECT_NE(loop[0].effect, 0x8);  // already where the instrument sits
  EXPECT_EQ(loop[16 * 4 + 1].effect, 0x8);
  EXPECT_EQ(loop[16 * 4 + 1].param, 200);
  // The song reaches its end at 90 BPM and jumps back, so the loop pattern's first row must set
  // 125 again. The channel carrying it doesn't matter.
  bool tempoAtLoop = false;
  for (int ch = 0; ch < 4; ++ch) tempoAtLoop |= loop[ch].effect == 0xF && loop[ch].param == 125;
  EXPECT_TRUE(tempoAtLoop);
}

// The seven songs are played one after another by number key: each must be
// its own piece, placed in stereo and played with a tracker's touch.
TEST(Songs, EachHasItsOwnBankStereoPlacesAndExpressiveEffects) {
  std::vector<Module> songs;
  for (Composer compose : kSongs) songs.push_back(compose());
  for (const Module& m : songs) {
    // Gathers both default pannings and those set by effect 8. The set is ordered, so its ends are
    // the leftmost and rightmost places, and each must lie more than 28 from the centre at 128.
    std::set<int> places;
    for (const Instrument& in : m.instruments) places.insert(in.sample.panning);
    std::set<int> effects;
    for (const Pattern& p : m.patterns)
      for (const Cell& c : p.cells) {
        if (c.effect == 0x8) places.insert(c.param);
        // Effect E keeps its real command in the high four bits of the parameter: 0xC3 is recorded
        // as 0xEC. Effect 0 with a non-zero parameter is an arpeggio, while both zero means no
        // effect.
        if (c.effect == 0xE)
          effects.insert(0xE0 | c.param >> 4);  // the extended command
        else if (c.effect != 0 || c.param != 0)
          effects.insert(c.effect);
      }
    EXPECT_TRUE(*places.begin() < 100 && *places.rbegin() > 156)
        << m.title << ": nothing placed to the sides";
    const int expressive[] = {0x1, 0x2, 0x3, 0x4, 0x6, 0xA, 0xEC, 0xED, 0xF};
    EXPECT_TRUE(
        std::any_of(std::begin(expressive), std::end(expressive), [&](int e) { return effects.count(e); }))
        << m.title << ": no slide, vibrato, volume slide, cut, delay or tempo change";
  }
  for (size_t a = 0; a < songs.size(); ++a)
    for (size_t b = a + 1; b < songs.size(); ++b) {
      // Counts instruments of the first song whose waveform also occurs in the second, comparing
      // sample data alone, so a new name or envelope doesn't make an instrument different.
      size_t shared = 0;
      for (const Instrument& x : songs[a].instruments)
        for (const Instrument& y : songs[b].instruments)
          if (x.sample.data == y.sample.data) {
            // Stopping at the first match counts each instrument of the first song at most once.
            ++shared;
            break;
          }
      // Shared instruments must be fewer than half of the smaller bank: with 8 instruments, 3 pass
      // (6 <= 7) and 4 fail (8 > 7).
      EXPECT_LE(2 * shared, std::min(songs[a].instruments.size(), songs[b].instruments.size()) - 1)
          << songs[a].title << " and " << songs[b].title << " share most of their instruments";
    }
}

struct TuningCase {
  Instrument instrument;
  // Length of one waveform cycle in sample frames, which needn't be a whole number.
  double samplesPerCycle;
};

// Note 57 must sound at 440 Hz with the linear frequency table.
TEST(Instruments, PitchedInstrumentsAreInTune) {
  const TickRate rate = TickRate::forBpm(125);
  const TuningCase cases[] = {
      {squareLead(rate, 0.5, "lead"), 64}, {triangleBass(rate), 64},   {sawPad(rate, 0.5, 0.5), 100.5},
      {pluckedString(rate), 50.5},         {fmBell(rate), 50},         {funkBass(rate), 200},
      {chorusLead(rate, "lead"), 40.5},    {pwmLead(rate, "pwm"), 64}, {koto(rate), 50.5},
      {warmPad(rate, 0.5, 0.5), 100.5},    {templeBell(rate), 50},     {sineBass(rate), 64},
  };
  for (const TuningCase& c : cases) {
    const Sample& s = c.instrument.sample;
    // A sample plays at 8363 Hz on note 48, and finetune counts 1/128 semitones. A 64-frame cycle
    // needs 28160 Hz for 440 Hz, about 21.02 semitones above that; note 57 gives 9, leaving
    // relative note 12 and finetune 2.
    double rateHz = 8363.0 * std::pow(2.0, (57 + s.relativeNote + s.finetune / 128.0 - 48) / 12.0);
    double cents = 1200.0 * std::log2(rateHz / c.samplesPerCycle / 440.0);
    // One finetune step is about 0.78 cents, so rounding to the nearest step stays within this
    // tolerance.
    EXPECT_NEAR(cents, 0.0, 1.0) << c.instrument.name;
  }
}

TEST(XmWriter, HeaderPatternAndSampleLayout) {
  Module m;
  m.title = "Birthday Chip";
  m.channels = 4;
  m.patterns.push_back({2, 4, std::vector<Cell>(8)});
  // Stored note 49 is C-4, and volume 0x50 sets 64. With no effect or parameter, only three fields
  // get packed.
  m.patterns[0].cells[0] = {49, 1, 0x50, 0, 0};
  m.order = {0};
  Instrument in;
  in.name = "x";
  in.sample.data = {100, 50, -50};
  m.instruments.push_back(in);
  std::vector<uint8_t> b = writeXm(m);

  auto u16 = [&](size_t at) { return b[at] | b[at + 1] << 8; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  EXPECT_EQ(std::memcmp(b.data(), "Extended Module: Birthday Chip", 30), 0);
  // The title field is padded to 20 bytes after the 17-byte signature, so this marker sits at 37.
  // The 20-byte tracker name then puts the version at 58.
  EXPECT_EQ(b[37], 0x1A);
  EXPECT_EQ(u16(58), 0x0104);
  EXPECT_EQ(u32(60), 276u);
  // The header size counts from its own field at offset 60.
  const size_t pattern = 60 + 276;
  EXPECT_EQ(u32(pattern), 9u);
  EXPECT_EQ(u16(pattern + 5), 2);      // rows
  EXPECT_EQ(u16(pattern + 7), 4 + 7);  // one packed note, seven empty cells
  // 0x87 is the packing bit 0x80 plus the flags for note, instrument and volume. These four bytes
  // and one byte for each of the seven empty cells make the 11 checked above.
  const uint8_t firstCell[] = {0x87, 49, 1, 0x50};
  EXPECT_EQ(std::memcmp(&b[pattern + 9], firstCell, 4), 0);
  const size_t instrument = pattern + 9 + 11;
  EXPECT_EQ(u32(instrument), 263u);
  const size_t sample = instrument + 263;
  EXPECT_EQ(u32(sample), 6u);       // length in bytes
  // Three 32-bit lengths, then volume and finetune, come before the type byte: 12 + 2 = 14.
  EXPECT_EQ(b[sample + 14], 0x10);  // 16-bit, no loop
  const size_t data = sample + 40;
  // Each value is the sample minus the one before, starting from 0: 100 - 0, 50 - 100, -50 - 50.
  const int16_t deltas[] = {100, -50, -100};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<int16_t>(u16(data + 2 * i)), deltas[i]) << i;
  // Nothing may follow the three 2-byte deltas.
  EXPECT_EQ(b.size(), data + 6);
}

}  // namespace
}  // namespace xmgen
