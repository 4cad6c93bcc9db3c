// Arranging: a song is written into one long timeline of rows per channel,
// then cut into patterns. Identical patterns are stored once and reused
// through the order table, which is how repeated sections stay small.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "theory.h"
#include "xm_module.h"

namespace xmgen {

class Timeline {
 public:
  Timeline(int channels, int rowsPerBar, int bars);

  int rows() const { return rows_; }
  int rowsPerBar() const { return rowsPerBar_; }
  int bar(int index) const { return index * rowsPerBar_; }  // first row of a bar

  // `volume` 0..64 goes into the volume column.
  void note(int channel, int row, int note, int instrument, int volume);
  // Never replaces a note already written there; silently past the end.
  void keyOff(int channel, int row);
  void effect(int channel, int row, uint8_t effect, uint8_t param);
  // A glide to `note` with tone portamento: no instrument, so the sound
  // carries on and only its pitch moves.
  void glide(int channel, int row, int note, int volume, uint8_t speed);
  // Stereo place of a channel, 0 (left) .. 255 (right). A struck note
  // resets panning to its sample's, so each instrument takes the place of
  // the first panned channel that plays it, and a note of it on a channel
  // placed elsewhere gets a set-panning effect (where the effect column is
  // free).
  void pan(int channel, uint8_t position);
  // Effects over a run of rows (each lasts one row in the XM format), on
  // rows whose effect column is still free.
  void vibrato(int channel, int row, int rows, uint8_t param);
  void volumeSlide(int channel, int row, int rows, uint8_t param);  // Axy: x up, y down
  void noteCut(int channel, int row, int ticks);
  void noteDelay(int channel, int row, int ticks);
  void tempo(int channel, int row, int bpm);

  // `restartBar` is where playback returns after the end; it must start a
  // pattern; the song's tempo is set again there, so a slowed ending loops
  // back at full speed. `mixGain` scales every note volume so the seven
  // songs play
  // equally loud (the player mixes at a fixed level); a volume pushed past
  // 64 is a mixing mistake and throws.
  Module toModule(std::string title, int speed, int bpm, int rowsPerPattern, int restartBar, double mixGain,
                  std::vector<Instrument> instruments) const;

 private:
  Cell& cell(int channel, int row);

  int channels_;
  int rowsPerBar_;
  int rows_;
  std::vector<Cell> cells_;   // row-major
  std::vector<int> panning_;  // per channel, -1 for the sample's own
};

// Which channel, instrument (1-based) and volume a part plays with.
struct Voice {
  int channel;
  int instrument;
  int volume;
};

// How a melody is played beyond its notes.
struct Expression {
  int vibratoAfter = 0;  // rows into a held note before vibrato sets in; 0 for none
  uint8_t vibrato = 0;   // 4xy: speed x, depth y
  uint8_t glide = 0;     // tone portamento speed for notes marked "~"
  uint8_t fade = 0;      // volume slide down per tick on notes held past vibratoAfter; 0 for none
};

// Length in rows covered by a list of chord spans.
int spanRows(const std::vector<ChordSpan>& spans);

// Notes and rests as written; a key off follows the last note.
void placeMelody(Timeline& t, Voice v, int startRow, const std::vector<NoteEvent>& notes, int transpose = 0,
                 Expression how = {});

// A bass line from a per-bar rhythm of chord functions, one symbol per
// `unitRows`: R root, O octave, 5 fifth, 3 third, 7 seventh (octave when the
// chord has none), lower-case r/o for quieter ghost notes, - hold, . rest.
// Roots sit in the octave at or above `lowNote`.
void placeBass(Timeline& t, Voice v, int startRow, const std::vector<ChordSpan>& chords,
               std::string_view rhythm, int unitRows, int lowNote);

// Broken chords: digit k plays chord tone k (0 root, 1 third, 2 fifth, 3..
// the next octave for triads), - hold, . rest; the figure repeats.
void placeArpeggio(Timeline& t, Voice v, int startRow, const std::vector<ChordSpan>& chords,
                   std::string_view figure, int unitRows, int lowNote);

// Chiptune chords: one channel cycles root, third and fifth every tick with
// the arpeggio effect. x strikes, - holds (keeps cycling), . rests.
void placeTrackerChord(Timeline& t, Voice v, int startRow, const std::vector<ChordSpan>& chords,
                       std::string_view rhythm, int unitRows, int lowNote);

// Sustained chords over several channels with smooth voice leading: each
// chord picks the voicing (within lowNote..highNote) that moves least from
// the previous one, keeps its third, and re-strikes only voices that move.
void placePad(Timeline& t, const std::vector<int>& channels, int instrument, int volume, int startRow,
              const std::vector<ChordSpan>& chords, int lowNote, int highNote);

struct DrumHit {
  char symbol;  // lower-case normal, upper-case accented
  int instrument;
  int volume;  // accented hits add a quarter
};

// One symbol per row; the pattern repeats for `rows`. '.' is silence.
void placeDrums(Timeline& t, int channel, int startRow, int rows, std::string_view pattern,
                const std::vector<DrumHit>& kit);

}  // namespace xmgen
