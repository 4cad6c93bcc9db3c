/*
 * Writes musical parts into a grid of tracker cells and turns the finished grid into an XM module.
 * The place functions read note events, or walk short text figures over chord spans, and write
 * through Timeline's methods, which reach the grid by the bounds-checked cell(). A later note or
 * effect overwrites an earlier one, while key-offs, vibrato and volume slides give way to what is
 * there, so the order of calls matters. Channel panning is only recorded until toModule, which
 * works on a copy of the grid.
 */
#include "arrange.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "instruments.h"

namespace xmgen {
namespace {

constexpr uint8_t kArpeggioEffect = 0x0;
constexpr uint8_t kTonePortamento = 0x3;
constexpr uint8_t kVibratoEffect = 0x4;
constexpr uint8_t kVibratoSlideEffect = 0x6;
constexpr uint8_t kSetPanningEffect = 0x8;
constexpr uint8_t kVolumeSlideEffect = 0xA;
constexpr uint8_t kExtendedEffect = 0xE;
constexpr uint8_t kNoteCut = 0xC0;    // extended: cut after x ticks
constexpr uint8_t kNoteDelay = 0xD0;  // extended: strike after x ticks
constexpr uint8_t kSpeedEffect = 0xF;
constexpr int kMinBpmParam = 0x20;  // Fxx at or above this sets BPM

// An offset that no span covers gets the last chord. `chords` must not be empty; the walks below
// keep to that, as spanRows gives 0 for an empty list and no step is called.
const ChordSpan& chordAt(const std::vector<ChordSpan>& chords, int offset) {
  for (const ChordSpan& s : chords)
    if (offset >= s.row && offset < s.row + s.length) return s;
  return chords.back();
}

// The root of `chord` in the octave at or above `lowNote`.
int rootAbove(const Chord& chord, int lowNote) { return lowNote + ((chord.root - lowNote) % 12 + 12) % 12; }

// Walks a repeating figure over `rows`, calling `step(offset, symbol)` for
// each unit.
template <typename Step>
void walkFigure(std::string_view figure, int unitRows, int rows, Step step) {
  std::string compact;
  for (char c : figure)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '|') compact.push_back(c);
  if (compact.empty()) throw std::invalid_argument("empty figure");
  // The figure starts over when it runs out and is cut at `rows`: four symbols of 2 rows over 12
  // rows step at 0, 2, 4, 6, 8 and 10, the last two with the first two symbols again. unitRows
  // must be positive for the walk to end.
  for (int i = 0; i * unitRows < rows; ++i) step(i * unitRows, compact[i % compact.size()]);
}

}  // namespace

// Cells lie row by row with the channels side by side, so an index modulo the channel count gives
// the channel. A panning of -1 marks a channel that was given no position.
Timeline::Timeline(int channels, int rowsPerBar, int bars)
    : channels_(channels),
      rowsPerBar_(rowsPerBar),
      rows_(rowsPerBar * bars),
      cells_(static_cast<size_t>(channels) * rowsPerBar * bars),
      panning_(channels, -1) {}

Cell& Timeline::cell(int channel, int row) {
  if (channel < 0 || channel >= channels_ || row < 0 || row >= rows_)
    throw std::out_of_range("cell outside the timeline");
  return cells_[static_cast<size_t>(row) * channels_ + channel];
}

// `n` counts from 0 but the cell's note from 1, as 0 there means no note. The volume column holds
// 0x10 plus the volume, so 64 is stored as 0x50. An effect already in the cell stays.
void Timeline::note(int channel, int row, int n, int instrument, int volume) {
  if (n < 0 || n >= kNoteCount) throw std::out_of_range("note outside the XM range");
  Cell& c = cell(channel, row);
  c.note = static_cast<uint8_t>(n + 1);
  c.instrument = static_cast<uint8_t>(instrument);
  c.volume = static_cast<uint8_t>(0x10 + std::clamp(volume, 0, 64));
}

void Timeline::keyOff(int channel, int row) {
  // A part that lasts to the end of the song asks for a key-off one row past it, which is dropped.
  // On other rows a note already there wins, so ending one phrase cannot wipe out the start of the
  // next.
  if (row >= rows_) return;
  Cell& c = cell(channel, row);
  if (c.note == 0) c.note = kFileKeyOff;
}

// Slides from the note sounding on the channel. No instrument is written, so the voice is not
// started afresh, and the slide takes the effect column.
void Timeline::glide(int channel, int row, int n, int volume, uint8_t speed) {
  if (n < 0 || n >= kNoteCount) throw std::out_of_range("note outside the XM range");
  Cell& c = cell(channel, row);
  c.note = static_cast<uint8_t>(n + 1);
  c.instrument = 0;
  c.volume = static_cast<uint8_t>(0x10 + std::clamp(volume, 0, 64));
  c.effect = kTonePortamento;
  c.param = speed;
}

void Timeline::pan(int channel, uint8_t position) { panning_.at(channel) = position; }

// Fills free effect columns only. Both fields are tested because effect 0 with a parameter is an
// arpeggio; only 0 with 0 is empty.
void Timeline::vibrato(int channel, int row, int rows, uint8_t param) {
  for (int r = row; r < row + rows && r < rows_; ++r)
    if (cell(channel, r).effect == 0 && cell(channel, r).param == 0)
      effect(channel, r, kVibratoEffect, param);
}

void Timeline::volumeSlide(int channel, int row, int rows, uint8_t param) {
  for (int r = row; r < row + rows && r < rows_; ++r)
    if (cell(channel, r).effect == 0 && cell(channel, r).param == 0)
      effect(channel, r, kVolumeSlideEffect, param);
}

void Timeline::noteCut(int channel, int row, int ticks) {
  // The ticks share a byte with the sub-command, hence the clamp to one hex digit: 3 gives 0xC3,
  // 20 gives 0xCF.
  effect(channel, row, kExtendedEffect, static_cast<uint8_t>(kNoteCut | std::clamp(ticks, 0, 15)));
}

void Timeline::noteDelay(int channel, int row, int ticks) {
  effect(channel, row, kExtendedEffect, static_cast<uint8_t>(kNoteDelay | std::clamp(ticks, 0, 15)));
}

void Timeline::tempo(int channel, int row, int bpm) {
  if (bpm < kMinBpmParam || bpm > 255) throw std::out_of_range("tempo outside the XM range");
  effect(channel, row, kSpeedEffect, static_cast<uint8_t>(bpm));
}

void Timeline::effect(int channel, int row, uint8_t fx, uint8_t param) {
  Cell& c = cell(channel, row);
  c.effect = fx;
  c.param = param;
}

Module Timeline::toModule(std::string title, int speed, int bpm, int rowsPerPattern, int restartBar,
                          double mixGain, std::vector<Instrument> instruments) const {
  if (rows_ % rowsPerPattern != 0 || bar(restartBar) % rowsPerPattern != 0)
    throw std::invalid_argument("song does not cut into whole patterns");
  Module m;
  m.title = std::move(title);
  m.channels = channels_;
  m.speed = speed;
  m.bpm = bpm;
  m.instruments = std::move(instruments);
  // The restart is a place in the order list, which gets one entry for every rowsPerPattern rows
  // even where patterns are shared, so a division finds it.
  m.restart = bar(restartBar) / rowsPerPattern;
  std::vector<Cell> mixed = cells_;
  // Each instrument sits where the first panned channel that plays it does.
  std::vector<bool> placed(m.instruments.size(), false);
  for (size_t i = 0; i < mixed.size(); ++i) {
    const Cell& c = mixed[i];
    const int position = panning_[i % channels_];
    if (c.instrument == 0 || c.instrument > m.instruments.size() || position < 0 || placed[c.instrument - 1])
      continue;
    m.instruments[c.instrument - 1].sample.panning = static_cast<uint8_t>(position);
    placed[c.instrument - 1] = true;
  }
  // A slowed ending must not carry into the loop: the restart sets the tempo.
  const int restartRow = bar(restartBar);
  bool tempoSet = false;
  for (int ch = 0; ch < channels_ && !tempoSet; ++ch)
    tempoSet = mixed[static_cast<size_t>(restartRow) * channels_ + ch].effect == kSpeedEffect;
  bool slowed = false;
  // In a song at 125 BPM, an F64 (100 BPM) sets this, and so does a faster tempo. Values below
  // 0x20 are ticks per row and do not count.
  for (const Cell& c : mixed) slowed |= c.effect == kSpeedEffect && c.param >= kMinBpmParam && c.param != bpm;
  if (slowed && !tempoSet) {
    // Has to come before the panning pass below, which also takes free effect columns and could
    // leave none on this row.
    for (int ch = 0; ch < channels_ && !tempoSet; ++ch) {
      Cell& c = mixed[static_cast<size_t>(restartRow) * channels_ + ch];
      if (c.effect == 0 && c.param == 0) {
        c.effect = kSpeedEffect;
        c.param = static_cast<uint8_t>(bpm);
        tempoSet = true;
      }
    }
    if (!tempoSet)
      throw std::invalid_argument(m.title + ": no free effect column to reset the tempo at the loop");
  }
  for (size_t i = 0; i < mixed.size(); ++i) {
    Cell& c = mixed[i];
    int position = panning_[i % channels_];
    // A note needs its own panning effect only when its instrument was placed elsewhere, for
    // instance when two channels at different positions share it.
    const bool elsewhere = c.instrument >= 1 && c.instrument <= m.instruments.size() &&
                           m.instruments[c.instrument - 1].sample.panning != position;
    if (position >= 0 && elsewhere && c.note >= 1 && c.note <= kNoteCount && c.effect == 0 && c.param == 0) {
      c.effect = kSetPanningEffect;
      c.param = static_cast<uint8_t>(position);
    }
    // Only the set-volume range is scaled. At a gain of 1.25, 0x40 (volume 48) becomes 60, stored
    // as 0x4C; at 1.5 it would be 72, which throws rather than being clipped.
    if (c.volume < 0x10 || c.volume > 0x50) continue;
    long v = std::lround((c.volume - 0x10) * mixGain);
    if (v > 64) throw std::invalid_argument(m.title + ": mix gain pushes a volume past 64");
    c.volume = static_cast<uint8_t>(0x10 + v);
  }
  for (int start = 0; start < rows_; start += rowsPerPattern) {
    Pattern p;
    p.rows = rowsPerPattern;
    p.channels = channels_;
    p.cells.assign(mixed.begin() + static_cast<long>(start) * channels_,
                   mixed.begin() + static_cast<long>(start + rowsPerPattern) * channels_);
    // Equal stretches share one pattern: sections A B A C give three patterns and the order 0, 1,
    // 0, 2.
    auto same = std::find(m.patterns.begin(), m.patterns.end(), p);
    if (same == m.patterns.end()) {
      m.patterns.push_back(std::move(p));
      // push_back may have moved the storage, so the iterator is taken anew.
      same = m.patterns.end() - 1;
    }
    m.order.push_back(static_cast<uint8_t>(same - m.patterns.begin()));
  }
  return m;
}

int spanRows(const std::vector<ChordSpan>& spans) {
  // Relies on the spans being in ascending order.
  return spans.empty() ? 0 : spans.back().row + spans.back().length;
}

void placeMelody(Timeline& t, Voice v, int startRow, const std::vector<NoteEvent>& notes, int transpose,
                 Expression how) {
  int end = startRow;
  bool sounding = false;
  for (const NoteEvent& e : notes) {
    const int row = startRow + e.row;
    // A slide needs a note to start from, so at the start of the phrase or after a rest the note
    // is struck normally.
    if (e.note >= 0 && e.slide && sounding && how.glide > 0)
      t.glide(v.channel, row, e.note + transpose, v.volume, how.glide);
    else if (e.note >= 0)
      t.note(v.channel, row, e.note + transpose, v.instrument, v.volume);
    else
      t.keyOff(v.channel, row);
    sounding = e.note >= 0;
    if (e.note >= 0 && how.vibratoAfter > 0 && e.length > how.vibratoAfter) {
      // A note of 16 rows with vibratoAfter 4 has 12 rows of vibrato. With a fade only the first
      // gets 4xy, which sets speed and depth; the other 11 get 6xy, whose parameter is the slide
      // alone.
      const int from = row + how.vibratoAfter, rows = e.length - how.vibratoAfter;
      t.vibrato(v.channel, from, how.fade > 0 ? 1 : rows, how.vibrato);
      // 6xy keeps the vibrato going while the note dies away.
      if (how.fade > 0)
        for (int r = from + 1; r < from + rows && r < t.rows(); ++r)
          t.effect(v.channel, r, kVibratoSlideEffect, how.fade & 0x0F);
    }
    end = row + e.length;
  }
  t.keyOff(v.channel, end);
}

// The figure runs on across chord changes, each step using the chord at its own offset. Lower-case
// r and o play at half volume, and '-' writes nothing, so the last note rings on even into the
// next chord.
void placeBass(Timeline& t, Voice v, int startRow, const std::vector<ChordSpan>& chords,
               std::string_view rhythm, int unitRows, int lowNote) {
  walkFigure(rhythm, unitRows, spanRows(chords), [&](int offset, char symbol) {
    const Chord& chord = chordAt(chords, offset).chord;
    int root = rootAbove(chord, lowNote);
    int volume = v.volume;
    int n = -1;
    switch (symbol) {
      case 'r':
        volume = v.volume / 2;
        [[fallthrough]];
      case 'R':
        n = root;
        break;
      case 'o':
        volume = v.volume / 2;
        [[fallthrough]];
      case 'O':
        n = root + 12;
        break;
      case '3':
        n = chord.tone(1, root);
        break;
      case '5':
        n = chord.tone(2, root);
        break;
      case '7':
        // A chord of three tones has no seventh; the octave stands in.
        n = chord.intervals.size() > 3 ? chord.tone(3, root) : root + 12;
        break;
      case '.':
        t.keyOff(v.channel, startRow + offset);
        return;
      case '-':
        return;
      default:
        throw std::invalid_argument("bad bass symbol");
    }
    t.note(v.channel, startRow + offset, n, v.instrument, volume);
  });
  t.keyOff(v.channel, startRow + spanRows(chords));
}

void placeArpeggio(Timeline& t, Voice v, int startRow, const std::vector<ChordSpan>& chords,
                   std::string_view figure, int unitRows, int lowNote) {
  walkFigure(figure, unitRows, spanRows(chords), [&](int offset, char symbol) {
    if (symbol == '-') return;
    if (symbol == '.') return t.keyOff(v.channel, startRow + offset);
    if (!std::isdigit(static_cast<unsigned char>(symbol))) throw std::invalid_argument("bad arpeggio symbol");
    // Digits count chord tones from 0, starting at the lowest root not below lowNote: for a
    // lowNote of 40 and a root of 0, that is 48.
    const Chord& chord = chordAt(chords, offset).chord;
    t.note(v.channel, startRow + offset, chord.tone(symbol - '0', rootAbove(chord, lowNote)), v.instrument,
           v.volume);
  });
  t.keyOff(v.channel, startRow + spanRows(chords));
}

void placeTrackerChord(Timeline& t, Voice v, int startRow, const std::vector<ChordSpan>& chords,
                       std::string_view rhythm, int unitRows, int lowNote) {
  bool sounding = false;
  walkFigure(rhythm, unitRows, spanRows(chords), [&](int offset, char symbol) {
    const Chord& chord = chordAt(chords, offset).chord;
    if (symbol == '.') {
      t.keyOff(v.channel, startRow + offset);
      sounding = false;
      return;
    }
    if (symbol == 'x') {
      t.note(v.channel, startRow + offset, rootAbove(chord, lowNote), v.instrument, v.volume);
      sounding = true;
    } else if (symbol != '-') {
      throw std::invalid_argument("bad chord rhythm symbol");
    }
    // A hold before the first strike or after a rest has no note to work on.
    if (!sounding) return;
    // The effect only lasts one row, so it is repeated on every held row.
    uint8_t param = static_cast<uint8_t>((chord.intervals[1] << 4) | chord.intervals[2]);
    // One hex digit per interval: 0, 4, 7 gives 0x47, which cycles through the root, +4 and +7
    // within the row.
    for (int r = 0; r < unitRows; ++r) t.effect(v.channel, startRow + offset + r, kArpeggioEffect, param);
  });
  t.keyOff(v.channel, startRow + spanRows(chords));
}

// Chooses a voicing for each span that moves little from the one before. `channels` take the
// voices from the lowest up.
void placePad(Timeline& t, const std::vector<int>& channels, int instrument, int volume, int startRow,
              const std::vector<ChordSpan>& chords, int lowNote, int highNote) {
  const size_t voices = channels.size();
  std::vector<int> previous;
  for (const ChordSpan& span : chords) {
    std::vector<int> candidates;
    for (int n = lowNote; n <= highNote; ++n)
      if (span.chord.contains(n)) candidates.push_back(n);
    if (candidates.size() < voices) throw std::invalid_argument("pad range too narrow");

    // Try every choice of `voices` candidates; a handful of notes, so cheap.
    std::vector<int> best;
    int bestCost = 1 << 30;
    std::vector<int> pick(voices);
    auto consider = [&]() {
      // The first chord is drawn to the middle of the range, later ones to the voicing before.
      // Going from 55, 60, 64 to 57, 60, 65, with root 5 and intervals 0, 4, 7, costs 2 + 0 + 1 =
      // 3. A missing third weighs as much as an octave of movement, a missing root only 4.
      int cost = 0;
      bool third = false, root = false;
      for (size_t i = 0; i < voices; ++i) {
        int interval = ((pick[i] - span.chord.root) % 12 + 12) % 12;
        third |= interval == span.chord.intervals[1];
        root |= interval == 0;
        cost +=
            previous.empty() ? std::abs(pick[i] - (lowNote + highNote) / 2) : std::abs(pick[i] - previous[i]);
      }
      if (!third) cost += 12;
      if (!root) cost += 4;
      // Neighbouring voices a semitone apart (a seventh against its root in
      // close position) grind on sustained pads; spread them instead.
      for (size_t i = 0; i + 1 < voices; ++i)
        if ((pick[i + 1] - pick[i]) % 12 == 1 || (pick[i + 1] - pick[i]) % 12 == 11) cost += 10;
      if (cost < bestCost) {
        bestCost = cost;
        best = pick;
      }
    };
    // Ascending index combinations.
    std::vector<size_t> idx(voices);
    for (size_t i = 0; i < voices; ++i) idx[i] = i;
    while (true) {
      for (size_t i = 0; i < voices; ++i) pick[i] = candidates[idx[i]];
      consider();
      // Finds the last index that can still rise, raises it and packs the later ones right behind.
      // Four candidates for three voices go 012, 013, 023, 123; then none can rise and i reaches
      // -1.
      int i = static_cast<int>(voices) - 1;
      while (i >= 0 && idx[i] == candidates.size() - voices + i) --i;
      if (i < 0) break;
      ++idx[i];
      for (size_t j = i + 1; j < voices; ++j) idx[j] = idx[j - 1] + 1;
    }
    // A voice that keeps its pitch is not struck again but rings on through the change.
    for (size_t i = 0; i < voices; ++i)
      if (previous.empty() || previous[i] != best[i])
        t.note(channels[i], startRow + span.row, best[i], instrument, volume);
    previous = best;
  }
  for (int ch : channels) t.keyOff(ch, startRow + spanRows(chords));
}

// One symbol per row, on a single channel, so a hit takes over from the one before it. No key-off
// is written at the end.
void placeDrums(Timeline& t, int channel, int startRow, int rows, std::string_view pattern,
                const std::vector<DrumHit>& kit) {
  walkFigure(pattern, 1, rows, [&](int offset, char symbol) {
    if (symbol == '.') return;
    bool accent = std::isupper(static_cast<unsigned char>(symbol)) != 0;
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(symbol)));
    for (const DrumHit& hit : kit) {
      if (hit.symbol != lower) continue;
      // An accent adds a quarter up to the column's limit: 40 becomes 50, while 60 comes to 75 and
      // is held at 64.
      int volume = accent ? std::min(64, hit.volume + hit.volume / 4) : hit.volume;
      t.note(channel, startRow + offset, kDrumNote, hit.instrument, volume);
      return;
    }
    throw std::invalid_argument("drum symbol not in kit");
  });
}

}  // namespace xmgen
