// Music theory helpers: keys, scale degrees, Roman-numeral chords and a
// small text notation for melodies, so each song reads like a lead sheet.
#pragma once

#include <string_view>
#include <vector>

namespace xmgen {

inline const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
inline const std::vector<int> kNaturalMinor{0, 2, 3, 5, 7, 8, 10};
inline const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
inline const std::vector<int> kMajorPentatonic{0, 2, 4, 7, 9};

// Note names as numbers (C-4 = 48, middle C), for readable song code.
constexpr int noteNumber(int pitchClass, int octave) { return octave * 12 + pitchClass; }
enum PitchClass { C = 0, Cs = 1, D = 2, Eb = 3, E = 4, F = 5, Fs = 6, G = 7, Ab = 8, A = 9, Bb = 10, B = 11 };

struct Key {
  int tonic;                 // note number of melody degree 1
  std::vector<int> melody;   // scale the melody degrees count in
  std::vector<int> harmony;  // seven-note scale the Roman numerals count in
};

// Degree counts from 0 = tonic; negative or past the scale wraps octaves.
int degreeNote(const Key& key, const std::vector<int>& scale, int degree);

struct Chord {
  int root = 0;                // pitch class 0..11
  std::vector<int> intervals;  // semitones above the root, ascending, starting with 0
  // Chord tone `index` (0 root, 1 third, 2 fifth, ...) above the root at
  // note `rootNote`; indices past the chord size climb into higher octaves.
  int tone(int index, int rootNote) const;
  bool contains(int note) const;
};

// Roman numerals relative to the key: case sets the third (I major, i
// minor); suffixes "o" (diminished), "+" (augmented), "7" (minor seventh),
// "maj7", "sus2", "sus4", "add9"; a leading "b" or "#" shifts the root.
Chord parseChord(const Key& key, std::string_view numeral);

struct ChordSpan {
  int row;     // offset from the section start
  int length;  // rows
  Chord chord;
};

// One token per bar ("I V vi IV"); "ii,V" splits a bar evenly; "|" is ignored.
std::vector<ChordSpan> progression(const Key& key, std::string_view text, int rowsPerBar);

struct NoteEvent {
  int row;             // offset from the section start
  int length;          // rows
  int note;            // note number, or -1 for a rest
  bool slide = false;  // glides from the previous note instead of striking
};

// Melody tokens, each lasting `unitRows`: a scale degree "1".."7" (raised
// "'" or lowered "," an octave per mark, "#"/"b" prefix for chromatic
// notes), "-" to hold the previous token, "." for a rest, "|" ignored. A
// trailing "~" glides into the note from the one before.
// `degreeShift` moves every note along the scale.
std::vector<NoteEvent> melody(const Key& key, std::string_view text, int unitRows, int degreeShift = 0);

// A second voice under a melody: chord tones take the next chord tone at
// least a minor third below (a third, or a fourth under the root: never a
// clash with the harmony); passing notes keep the previous harmony note
// unless they would rub a semitone or a tritone against it (oblique motion),
// else take the diatonic third below. `rowOffset` is where the melody starts
// relative to the chords.
std::vector<NoteEvent> harmonyBelow(const Key& key, const std::vector<NoteEvent>& tune,
                                    const std::vector<ChordSpan>& chords, int rowOffset = 0);

}  // namespace xmgen
