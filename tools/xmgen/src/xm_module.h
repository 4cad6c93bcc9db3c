// The in-memory shape of a FastTracker 2 extended module: just the parts the
// generator uses (one sample per instrument, volume envelopes, auto-vibrato).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xmgen {

// Note numbers are 0-based semitones with C-4 = 48 (middle C); the file stores
// them 1-based, and 97 means "key off".
constexpr int kNoteCount = 96;
constexpr uint8_t kFileKeyOff = 97;

struct Cell {
  uint8_t note = 0;        // as stored: 0 none, 1..96 notes, 97 key off
  uint8_t instrument = 0;  // 1-based, 0 none
  uint8_t volume = 0;      // volume column: 0x10..0x50 sets 0..64
  uint8_t effect = 0;
  uint8_t param = 0;

  bool operator==(const Cell&) const = default;
};

struct Pattern {
  int rows = 64;
  int channels = 4;
  std::vector<Cell> cells;  // row-major: rows * channels

  bool operator==(const Pattern&) const = default;
};

struct EnvelopePoint {
  uint16_t tick = 0;
  uint8_t value = 0;  // 0..64
};

struct Envelope {
  std::vector<EnvelopePoint> points;  // at most 12
  int sustain = -1;                   // index of the point held until key off
};

enum class LoopType : uint8_t { None = 0, Forward = 1 };

struct Sample {
  std::string name;
  std::vector<int16_t> data;  // written as 16-bit deltas
  uint32_t loopStart = 0;     // in frames
  uint32_t loopLength = 0;    // in frames
  LoopType loop = LoopType::None;
  uint8_t volume = 64;
  int8_t finetune = 0;
  uint8_t panning = 128;
  int8_t relativeNote = 0;
};

struct Instrument {
  std::string name;
  Sample sample;
  Envelope volumeEnvelope;
  uint16_t fadeout = 0;  // subtracted from a full level of 32768 per tick after key off
  uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
};

struct Module {
  std::string title;  // at most 20 characters
  int channels = 4;
  int speed = 6;  // ticks per row
  int bpm = 125;
  std::vector<Pattern> patterns;
  std::vector<uint8_t> order;
  int restart = 0;  // order index playback returns to after the last order
  std::vector<Instrument> instruments;
};

}  // namespace xmgen
