/*
 * Turns the songs' text notation into timed notes and chords. Both progression and melody split
 * their text with the same tokenizer and count rows from 0; the first passes each chord to
 * parseChord, the second maps digits to pitches through degreeNote. harmonyBelow then combines the
 * two results into a second voice. Malformed text throws std::invalid_argument, so a typing error
 * stops the song from being built.
 */
#include "theory.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace xmgen {
namespace {

// Bar lines are only for the reader: they separate tokens like spaces.
bool isSeparator(char c) { return c == '|' || std::isspace(static_cast<unsigned char>(c)); }

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSeparator(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !isSeparator(text[i])) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// Rounds down where plain division rounds toward zero, so degrees below the tonic land in the
// octave beneath: -1 over 5 gives -1, not 0. Expects b to be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// In a five-note scale, degree 5 is the tonic an octave up, and degree -1 is the top scale note an
// octave down.
int degreeNote(const Key& key, const std::vector<int>& scale, int degree) {
  int n = static_cast<int>(scale.size());
  int octave = floorDiv(degree, n);
  return key.tonic + octave * 12 + scale[degree - octave * n];
}

int Chord::tone(int index, int rootNote) const {
  int n = static_cast<int>(intervals.size());
  int octave = floorDiv(index, n);
  return rootNote + octave * 12 + intervals[index - octave * n];
}

bool Chord::contains(int note) const {
  // The remainder of a negative number is negative in C++, hence the second wrap: note 2 over root
  // 9 gives -7, then 5.
  int pc = ((note - root) % 12 + 12) % 12;
  return std::find(intervals.begin(), intervals.end(), pc) != intervals.end();
}

Chord parseChord(const Key& key, std::string_view s) {
  const std::string_view original = s;
  int shift = 0;
  if (!s.empty() && (s[0] == 'b' || s[0] == '#')) {
    shift = s[0] == 'b' ? -1 : 1;
    s.remove_prefix(1);
  }
  // Longer numerals come before their own prefixes. If "v" were tried before "vi", "vi7" would
  // leave "i7" behind and be rejected as a suffix.
  static constexpr std::string_view kNumerals[] = {"vii", "iii", "vi", "iv", "ii", "v", "i"};
  static constexpr int kDegrees[] = {6, 2, 5, 3, 1, 4, 0};
  int degree = -1;
  bool upper = false;
  for (int i = 0; i < 7 && degree < 0; ++i) {
    std::string_view numeral = kNumerals[i];
    if (s.size() < numeral.size()) continue;
    std::string lowered(s.substr(0, numeral.size()));
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered == numeral) {
      degree = kDegrees[i];
      // Only the first letter's case counts, and it sets the third whatever the scale holds: "II"
      // is major even in a major key.
      upper = std::isupper(static_cast<unsigned char>(s[0])) != 0;
      s.remove_prefix(numeral.size());
    }
  }
  if (degree < 0) throw std::invalid_argument("not a chord: " + std::string(original));

  Chord chord;
  // Reduced to a pitch class, so the key's octave drops out: "ii" with tonic 62 gives 64, which
  // becomes 4.
  chord.root = ((key.tonic + key.harmony[degree] + shift) % 12 + 12) % 12;
  int third = upper ? 4 : 3;
  int fifth = 7;
  std::vector<int> extra;
  // Suffixes can be chained: "iio7" becomes 0, 3, 6, 10. A sus replaces the third instead of
  // adding a note.
  while (!s.empty()) {
    auto take = [&](std::string_view suffix) {
      if (s.substr(0, suffix.size()) != suffix) return false;
      s.remove_prefix(suffix.size());
      return true;
    };
    if (take("maj7"))
      extra.push_back(11);
    else if (take("7"))
      extra.push_back(10);
    else if (take("o"))
      fifth = 6;
    else if (take("+"))
      fifth = 8;
    else if (take("sus2"))
      third = 2;
    else if (take("sus4"))
      third = 5;
    else if (take("add9"))
      extra.push_back(14);
    else
      throw std::invalid_argument("unknown chord suffix in " + std::string(original));
  }
  chord.intervals = {0, third, fifth};
  chord.intervals.insert(chord.intervals.end(), extra.begin(), extra.end());
  // Chord::tone picks by position, so the order must not depend on how the suffixes were written.
  std::sort(chord.intervals.begin(), chord.intervals.end());
  return chord;
}

std::vector<ChordSpan> progression(const Key& key, std::string_view text, int rowsPerBar) {
  std::vector<ChordSpan> spans;
  int bar = 0;
  for (std::string_view token : tokens(text)) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end to flush the last part. A stray comma yields an empty part, which
    // parseChord rejects.
    for (size_t i = 0; i <= token.size(); ++i) {
      if (i == token.size() || token[i] == ',') {
        parts.push_back(token.substr(start, i - start));
        start = i + 1;
      }
    }
    int n = static_cast<int>(parts.size());
    if (rowsPerBar % n != 0) throw std::invalid_argument("bar does not split evenly");
    // With 16 rows per bar, "ii,V" as the third bar gives spans at rows 32 and 40, 8 rows each.
    for (int i = 0; i < n; ++i)
      spans.push_back({bar * rowsPerBar + i * rowsPerBar / n, rowsPerBar / n, parseChord(key, parts[i])});
    ++bar;
  }
  return spans;
}

std::vector<NoteEvent> melody(const Key& key, std::string_view text, int unitRows, int degreeShift) {
  std::vector<NoteEvent> events;
  int row = 0;
  for (std::string_view token : tokens(text)) {
    if (token == "-") {
      // A hold lengthens whatever came before, rests included, so it needs an earlier event.
      if (events.empty()) throw std::invalid_argument("melody starts with a hold");
      events.back().length += unitRows;
    } else if (token == ".") {
      // Neighbouring rests merge into one event.
      if (!events.empty() && events.back().note < 0)
        events.back().length += unitRows;
      else
        events.push_back({row, unitRows, -1});
    } else {
      std::string_view s = token;
      int shift = 0;
      if (s[0] == '#' || s[0] == 'b') {
        shift = s[0] == '#' ? 1 : -1;
        s.remove_prefix(1);
      }
      // Also catches a lone "#" or "b", whose remainder is empty.
      if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '0')
        throw std::invalid_argument("bad melody token: " + std::string(token));
      int degree = s[0] - '1';
      int octave = 0;
      bool slide = false;
      // The glide mark has to come off first, because the loop below accepts only octave marks.
      if (s.size() > 1 && s.back() == '~') {
        slide = true;
        s.remove_suffix(1);
      }
      for (char c : s.substr(1)) {
        if (c == '\'')
          ++octave;
        else if (c == ',')
          --octave;
        else
          throw std::invalid_argument("bad melody token: " + std::string(token));
      }
      // degreeShift moves along the scale, while octave marks and accidentals add semitones
      // afterwards: "#1'" with tonic 62 gives 62 + 12 + 1 = 75.
      int note = degreeNote(key, key.melody, degree + degreeShift) + 12 * octave + shift;
      events.push_back({row, unitRows, note, slide});
    }
    row += unitRows;
  }
  return events;
}

}  // namespace xmgen

namespace xmgen {

std::vector<NoteEvent> harmonyBelow(const Key& key, const std::vector<NoteEvent>& tune,
                                    const std::vector<ChordSpan>& chords, int rowOffset) {
  auto inScale = [&](int note) {
    int pc = ((note - key.tonic) % 12 + 12) % 12;
    return std::find(key.harmony.begin(), key.harmony.end(), pc) != key.harmony.end();
  };
  // A held note under a passing tone may form a second or a fourth (that is
  // just the tone passing by), but not a semitone rub or a tritone.
  auto sweetEnough = [](int upper, int lower) {
    int interval = ((upper - lower) % 12 + 12) % 12;
    return interval != 0 && interval != 1 && interval != 6 && interval != 11;
  };
  // Working on a copy keeps each note's row, length and slide, so the second voice moves in step
  // with the tune.
  std::vector<NoteEvent> out = tune;
  int previous = -1;
  for (NoteEvent& e : out) {
    if (e.note < 0) {
      // After a rest there is no sounding harmony note to hold on to.
      previous = -1;
      continue;
    }
    // Needs at least one chord, in ascending row order: the last span already begun wins, and the
    // final chord carries on past its end.
    const ChordSpan* span = &chords.front();  // a pickup belongs with the first chord
    for (const ChordSpan& s : chords)
      if (e.row + rowOffset >= s.row) span = &s;
    const int melodyNote = e.note;
    int harmony = -1;
    if (span->chord.contains(melodyNote)) {
      // Searches downward and keeps the nearest hit: over C major, E gets the C below it, and C
      // gets the G below.
      for (int n = melodyNote - 3; n >= melodyNote - 9 && harmony < 0; --n)
        if (span->chord.contains(n)) harmony = n;
    } else if (previous >= 0 && previous < melodyNote && sweetEnough(melodyNote, previous)) {
      harmony = previous;
    } else {
      // Three or four semitones down is a minor or major third. In C major, F over a held E would
      // rub a semitone, so it takes D instead.
      for (int n = melodyNote - 3; n >= melodyNote - 4 && harmony < 0; --n)
        if (inScale(n)) harmony = n;
    }
    e.note = harmony >= 0 ? harmony : melodyNote - 12;  // last resort: the octave
    // Remembers the harmony note, not the melody's, so that a run of passing tones can keep
    // sitting on it.
    previous = e.note;
  }
  return out;
}

}  // namespace xmgen
