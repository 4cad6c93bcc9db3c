/*
 * Builds module and wave files byte by byte in memory, and gives tests a directory to write them
 * to. The Put helpers append to the end of a vector, so the order of calls is the file layout, and
 * a call dropped or moved shifts every field after it. Wave8 and Wave16 share one header writer;
 * WriteSilentWave16 takes its header for no samples, patches the sizes and stretches the file on
 * disk. ScopedTempDir changes the current directory of the whole process, so relative names given
 * to WriteFile land there.
 */
#include "tests/support/sound_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr int kModSamples = 31;
constexpr int kModSampleHeaderBytes = 30;
constexpr int kModRows = 64;
constexpr int kModChannels = 4;
constexpr int kSquareBytes = 64;   // one period of the sample
constexpr int kSquareLevel = 100;  // of 127
constexpr int kPeriodC2 = 428;
constexpr int kFullModVolume = 64;
constexpr std::uint32_t kXmSongHeaderBytes = 276;  // counted from its own size field
constexpr std::uint32_t kXmInstrumentBytes = 263;  // with the sample-header size and envelopes
constexpr std::uint32_t kXmSampleHeaderBytes = 40;
constexpr int kXmRows = 16;
constexpr int kXmNoteC4 = 49;
constexpr int kXmInstruments = 2;
constexpr std::uint8_t kXmPackedNoteAndInstrument = 0x83;  // packed; note and instrument follow
constexpr std::uint8_t kXmPackedEmpty = 0x80;
constexpr std::uint8_t kXmForwardLoop = 1;
constexpr int kWaveHeaderBytes = 44;

// MOD words have the high byte first: 428 is 0x01AC and goes out as 01 AC.
void PutBigEndian16(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}
// Low byte first, as WAVE and XM want it: 0x0104 in 2 bytes goes out as 04 01.
void PutLittle(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutTag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
// Fills exactly width bytes: short text is padded with zeros, long text is cut. A text as long as
// the field gets no terminator, as with the 17 characters that open an XM file.
void PutText(Bytes& out, const char* text, std::size_t width) {
  const std::size_t at = out.size();
  out.resize(at + width, 0);
  for (std::size_t i = 0; i < width && text[i] != '\0'; ++i) out[at + i] = static_cast<std::uint8_t>(text[i]);
}

Bytes Wave(int rate, int channels, int bits, std::span<const std::uint8_t> data) {
  Bytes out;
  PutTag(out, "RIFF");
  // The 36 is what follows this field before the data: 4 for the WAVE tag, 24 for the format chunk
  // and 8 for the data chunk's header. Three data bytes give 36 + 3 + 1 = 40, since the pad byte
  // counts here but not in the data chunk's own size.
  PutLittle(out, static_cast<std::uint32_t>(36 + data.size() + (data.size() & 1)), 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLittle(out, 16, 4);
  PutLittle(out, 1, 2);  // PCM
  PutLittle(out, static_cast<std::uint32_t>(channels), 2);
  PutLittle(out, static_cast<std::uint32_t>(rate), 4);
  PutLittle(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  PutLittle(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
  PutLittle(out, static_cast<std::uint32_t>(bits), 2);
  PutTag(out, "data");
  PutLittle(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() & 1) out.push_back(0);
  return out;
}

}  // namespace

Bytes TinyMod() {
  Bytes out(20, 0);  // title
  for (int s = 0; s < kModSamples; ++s) {
    Bytes header(22, 0);  // name
    header.reserve(kModSampleHeaderBytes);
    // MOD lengths count 16-bit words, so the 64 bytes are stored as 32. Only the first of the 31
    // samples has data.
    const int words = s == 0 ? kSquareBytes / 2 : 0;
    PutBigEndian16(header, words);
    header.push_back(0);                            // finetune
    header.push_back(s == 0 ? kFullModVolume : 0);  // volume
    PutBigEndian16(header, 0);                      // loop start
    // An empty sample carries a loop length of one word, the format's usual mark for no loop.
    PutBigEndian16(header, s == 0 ? words : 1);     // loop length: the whole sample
    out.insert(out.end(), header.begin(), header.end());
  }
  out.push_back(1);                 // song length
  out.push_back(127);               // restart byte
  out.resize(out.size() + 128, 0);  // order table: pattern 0
  PutTag(out, "M.K.");
  for (int row = 0; row < kModRows; ++row) {
    for (int channel = 0; channel < kModChannels; ++channel) {
      const bool note = row == 0;
      // Four bytes a cell: the period's high bits, its low byte, the sample number's low digit in
      // the upper half of the third byte, and no effect. Row 0 holds 01 AC 10 00, the other rows
      // zeros.
      out.push_back(static_cast<std::uint8_t>(note ? kPeriodC2 >> 8 : 0));
      out.push_back(static_cast<std::uint8_t>(note ? kPeriodC2 & 0xFF : 0));
      out.push_back(static_cast<std::uint8_t>(note ? 1 << 4 : 0));  // sample 1
      out.push_back(0);
    }
  }
  // Sample data follows the patterns directly, as signed bytes: 32 of 100, then 32 of -100.
  for (int i = 0; i < kSquareBytes; ++i) {
    out.push_back(static_cast<std::uint8_t>(
        static_cast<std::int8_t>(i < kSquareBytes / 2 ? kSquareLevel : -kSquareLevel)));
  }
  return out;
}

std::size_t TinyXmFirstSampleAt() {
  // The 9 is the pattern header. Row 0 takes 3 bytes a channel and the other 15 rows one each: 9 +
  // 6 + 30 = 45. With the 60 bytes before the song header's size field, the sample begins at 60 +
  // 276 + 45 + 263 + 40 = 684. Any change to the layout in TinyXm must be made here too.
  const std::size_t patternBytes = 9 + kXmInstruments * 3 + (kXmRows - 1) * kXmInstruments;
  return 60 + kXmSongHeaderBytes + patternBytes + kXmInstrumentBytes + kXmSampleHeaderBytes;
}

Bytes TinyXm() {
  Bytes out;
  PutText(out, "Extended Module: ", 17);
  PutText(out, "tiny", 20);
  out.push_back(0x1A);
  PutText(out, "tests", 20);
  PutLittle(out, 0x0104, 2);  // format version
  PutLittle(out, kXmSongHeaderBytes, 4);
  PutLittle(out, 1, 2);               // song length
  PutLittle(out, 0, 2);               // restart position
  PutLittle(out, kXmInstruments, 2);  // channels, one for each instrument
  PutLittle(out, 1, 2);               // patterns
  PutLittle(out, kXmInstruments, 2);
  PutLittle(out, 1, 2);             // linear frequencies
  PutLittle(out, 6, 2);             // ticks per row
  PutLittle(out, 125, 2);           // beats per minute
  out.resize(out.size() + 256, 0);  // order table: pattern 0

  // Packed apart from the output because the pattern header states the packed size, here 36,
  // before the rows.
  Bytes rows;
  for (int row = 0; row < kXmRows; ++row) {
    for (int channel = 0; channel < kXmInstruments; ++channel) {
      if (row == 0) {
        rows.insert(rows.end(),
                    {kXmPackedNoteAndInstrument, kXmNoteC4, static_cast<std::uint8_t>(channel + 1)});
      } else {
        rows.push_back(kXmPackedEmpty);
      }
    }
  }
  PutLittle(out, 9, 4);  // pattern header length
  out.push_back(0);      // packing type
  PutLittle(out, kXmRows, 2);
  PutLittle(out, static_cast<std::uint32_t>(rows.size()), 2);
  out.insert(out.end(), rows.begin(), rows.end());

  for (int instrument = 0; instrument < kXmInstruments; ++instrument) {
    const std::size_t start = out.size();
    PutLittle(out, kXmInstrumentBytes, 4);
    PutText(out, "square", 22);
    out.push_back(0);      // type
    PutLittle(out, 1, 2);  // samples
    PutLittle(out, kXmSampleHeaderBytes, 4);
    // Fills up from the instrument's start, so its size matches the 263 declared above. The zeroed
    // key map sends every note to the first sample.
    out.resize(start + kXmInstrumentBytes, 0);  // key map, envelopes, vibrato, fade-out: none
    PutLittle(out, static_cast<std::uint32_t>(kTinyXmSampleBytes), 4);  // length
    PutLittle(out, 0, 4);                                               // loop start
    PutLittle(out, static_cast<std::uint32_t>(kTinyXmSampleBytes), 4);  // loop length
    out.push_back(kFullModVolume);
    out.push_back(0);  // finetune
    out.push_back(kXmForwardLoop);
    out.push_back(128);  // panning: centre
    out.push_back(0);    // relative note
    out.push_back(0);
    PutText(out, "square", 22);
    // The data, as differences from one 8-bit sample to the next.
    int previous = 0;
    for (std::size_t i = 0; i < kTinyXmSampleBytes; ++i) {
      const int value = i < kTinyXmSampleBytes / 2 ? kSquareLevel : -kSquareLevel;
      // The difference wraps to a byte: the step from 100 to -100 is -200, stored as 56, and a
      // reader adding 56 to 100 in 8 bits is back at -100. Each sample starts again from 0.
      out.push_back(static_cast<std::uint8_t>(value - previous));
      previous = value;
    }
  }
  return out;
}

Bytes Wave8(int rate, std::span<const std::uint8_t> samples) { return Wave(rate, 1, 8, samples); }

Bytes Wave16(int rate, int channels, std::span<const std::int16_t> samples) {
  Bytes data;
  for (std::int16_t s : samples) PutLittle(data, static_cast<std::uint16_t>(s), 2);
  return Wave(rate, channels, 16, data);
}

void WriteSilentWave16(const std::filesystem::path& path, int rate, int channels, std::uint64_t frames) {
  // No samples gives just the 44 header bytes, with both size fields still to be set.
  Bytes header = Wave16(rate, channels, {});
  const std::uint64_t dataBytes = frames * static_cast<std::uint64_t>(channels) * 2;
  const auto riffSize = static_cast<std::uint32_t>(kWaveHeaderBytes - 8 + dataBytes);
  for (int i = 0; i < 4; ++i) {
    // The RIFF size sits at byte 4 and the data size in the last four header bytes, from byte 40.
    // For 1000 stereo frames they are 4036 and 4000.
    header[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
    header[kWaveHeaderBytes - 4 + i] = static_cast<std::uint8_t>(dataBytes >> (8 * i));
  }
  WriteFile(path, header);
  // Growing the file fills it with zero bytes, which are silence in signed 16-bit samples. The
  // header has to be written first, as WriteFile would cut the file back to 44 bytes.
  std::filesystem::resize_file(path, kWaveHeaderBytes + dataBytes);
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends up here, since the stream stays in its failed state through the write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

ScopedTempDir::ScopedTempDir() : previous_(std::filesystem::current_path()) {
  // create_directory refuses a name that is taken, so the folder made is ours alone.
  std::random_device seed;
  std::mt19937_64 random(seed());
  // A name already taken just leads to another draw, up to 100 times; other errors from
  // create_directory throw at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate =
        std::filesystem::temp_directory_path() / ("intro-sound-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      std::filesystem::current_path(path_);
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary directory");
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  // Steps out before removing, because some systems refuse to delete a current directory. The
  // error-code overloads keep failures from being thrown out of the destructor.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}
