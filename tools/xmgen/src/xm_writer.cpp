#include "xm_writer.h"

#include <stdexcept>
#include <string>

namespace xmgen {
namespace {

constexpr uint32_t kHeaderSize = 276;            // counted from the size field
constexpr uint32_t kInstrumentHeaderSize = 263;  // with one sample
constexpr uint32_t kSampleHeaderSize = 40;
constexpr int kMaxEnvelopePoints = 12;

class ByteWriter {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v) {
    u8(v & 0xFF);
    u8(v >> 8);
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  // Fixed-width text field, zero padded (FT2 pads names with spaces or
  // zeros; players accept both).
  void text(const std::string& s, size_t width) {
    if (s.size() > width) throw std::invalid_argument("name too long: " + s);
    for (size_t i = 0; i < width; ++i) u8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  }
  void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  size_t size() const { return bytes_.size(); }
  void patchU16(size_t at, uint16_t v) {
    bytes_[at] = v & 0xFF;
    bytes_[at + 1] = v >> 8;
  }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

void writeHeader(ByteWriter& w, const Module& m) {
  if (m.order.empty() || m.order.size() > 256) throw std::invalid_argument("bad order length");
  if (m.restart < 0 || m.restart >= static_cast<int>(m.order.size()))
    throw std::invalid_argument("restart outside order");
  if (m.channels < 1 || m.channels > 32) throw std::invalid_argument("bad channel count");
  for (uint8_t p : m.order)
    if (p >= m.patterns.size()) throw std::invalid_argument("order names a missing pattern");

  w.text("Extended Module: ", 17);
  w.text(m.title, 20);
  w.u8(0x1A);
  w.text("xmgen", 20);
  w.u16(0x0104);
  w.u32(kHeaderSize);
  w.u16(static_cast<uint16_t>(m.order.size()));
  w.u16(static_cast<uint16_t>(m.restart));
  w.u16(static_cast<uint16_t>(m.channels));
  w.u16(static_cast<uint16_t>(m.patterns.size()));
  w.u16(static_cast<uint16_t>(m.instruments.size()));
  w.u16(1);  // linear frequency table: the tuning maths assumes it
  w.u16(static_cast<uint16_t>(m.speed));
  w.u16(static_cast<uint16_t>(m.bpm));
  for (int i = 0; i < 256; ++i) w.u8(i < static_cast<int>(m.order.size()) ? m.order[i] : 0);
}

// Packed cells: a leading byte with bit 7 set says which of the five fields
// follow, so empty cells cost one byte.
void writePattern(ByteWriter& w, const Pattern& p, int channels) {
  if (p.channels != channels || p.cells.size() != static_cast<size_t>(p.rows * channels))
    throw std::invalid_argument("pattern shape does not match the module");
  if (p.rows < 1 || p.rows > 256) throw std::invalid_argument("bad pattern row count");
  w.u32(9);  // pattern header length
  w.u8(0);   // packing type
  w.u16(static_cast<uint16_t>(p.rows));
  size_t sizeAt = w.size();
  w.u16(0);
  size_t start = w.size();
  for (const Cell& c : p.cells) {
    if (c.note > kFileKeyOff) throw std::invalid_argument("bad note");
    uint8_t flags = 0x80;
    if (c.note) flags |= 0x01;
    if (c.instrument) flags |= 0x02;
    if (c.volume) flags |= 0x04;
    if (c.effect) flags |= 0x08;
    if (c.param) flags |= 0x10;
    w.u8(flags);
    if (c.note) w.u8(c.note);
    if (c.instrument) w.u8(c.instrument);
    if (c.volume) w.u8(c.volume);
    if (c.effect) w.u8(c.effect);
    if (c.param) w.u8(c.param);
  }
  size_t packed = w.size() - start;
  if (packed > 0xFFFF) throw std::invalid_argument("pattern too large");
  w.patchU16(sizeAt, static_cast<uint16_t>(packed));
}

void writeInstrument(ByteWriter& w, const Instrument& in) {
  const Sample& s = in.sample;
  const Envelope& env = in.volumeEnvelope;
  if (env.points.size() > kMaxEnvelopePoints) throw std::invalid_argument("envelope too long");
  if (env.sustain >= static_cast<int>(env.points.size()))
    throw std::invalid_argument("sustain point outside envelope");
  if (s.data.empty()) throw std::invalid_argument("empty sample in " + in.name);
  if (s.loop != LoopType::None && (s.loopLength == 0 || s.loopStart + s.loopLength > s.data.size()))
    throw std::invalid_argument("loop outside sample in " + in.name);

  w.u32(kInstrumentHeaderSize);
  w.text(in.name, 22);
  w.u8(0);   // type
  w.u16(1);  // one sample
  w.u32(kSampleHeaderSize);
  w.zeros(96);  // every note maps to sample 0
  for (int i = 0; i < kMaxEnvelopePoints; ++i) {
    bool used = i < static_cast<int>(env.points.size());
    w.u16(used ? env.points[i].tick : 0);
    w.u16(used ? env.points[i].value : 0);
  }
  w.zeros(48);  // no panning envelope
  w.u8(static_cast<uint8_t>(env.points.size()));
  w.u8(0);
  w.u8(env.sustain >= 0 ? static_cast<uint8_t>(env.sustain) : 0);
  w.u8(0);     // volume loop start
  w.u8(0);     // volume loop end
  w.zeros(3);  // panning sustain and loop
  uint8_t volType = 0;
  if (!env.points.empty()) volType |= 1;
  if (env.sustain >= 0) volType |= 2;
  w.u8(volType);
  w.u8(0);  // panning type
  w.u8(in.vibratoType);
  w.u8(in.vibratoSweep);
  w.u8(in.vibratoDepth);
  w.u8(in.vibratoRate);
  w.u16(in.fadeout);
  w.zeros(22);  // reserved

  // Sample header: lengths are in bytes, so twice the frames for 16 bits.
  w.u32(static_cast<uint32_t>(s.data.size() * 2));
  w.u32(s.loopStart * 2);
  w.u32(s.loop == LoopType::None ? 0 : s.loopLength * 2);
  w.u8(s.volume > 64 ? 64 : s.volume);
  w.u8(static_cast<uint8_t>(s.finetune));
  w.u8(static_cast<uint8_t>(s.loop) | 0x10);  // 0x10: 16-bit data
  w.u8(s.panning);
  w.u8(static_cast<uint8_t>(s.relativeNote));
  w.u8(0);
  w.text(s.name, 22);

  // Sample data: each value is the difference from the previous one, which
  // keeps smooth waveforms compressible.
  int16_t previous = 0;
  for (int16_t v : s.data) {
    w.u16(static_cast<uint16_t>(static_cast<uint16_t>(v) - static_cast<uint16_t>(previous)));
    previous = v;
  }
}

}  // namespace

std::vector<uint8_t> writeXm(const Module& module) {
  ByteWriter w;
  writeHeader(w, module);
  for (const Pattern& p : module.patterns) writePattern(w, p, module.channels);
  for (const Instrument& in : module.instruments) writeInstrument(w, in);
  return w.take();
}

}  // namespace xmgen
