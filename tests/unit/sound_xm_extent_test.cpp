// Cut-off FT2 modules are told from whole ones by their own headers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/drivers/sound/xm_extent.h"
#include "tests/support/sound_files.h"

namespace {

std::vector<std::byte> ReadModule(const char* name) {
  // Binary mode and the stream buffer iterator keep every byte as it is, with no newline
  // translation or skipped white space. A file that does not open gives an empty vector, which the
  // caller's size check reports.
  std::ifstream in(std::string(INTRO_SOURCE_DIR) + "/music/modules/" + name, std::ios::binary);
  std::vector<std::byte> bytes;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
    bytes.push_back(static_cast<std::byte>(*it));
  return bytes;
}

// The length the headers add up to; nothing when they cannot be followed.
std::optional<std::uint64_t> XmExtent(std::span<const std::byte> bytes) {
  const auto layout = ReadXmLayout(bytes);
  return layout ? std::optional<std::uint64_t>(layout->extent) : std::nullopt;
}

TEST(XmExtent, WholeModulesAreExactlyTheirLengthAndCutOnesAreLonger) {
  for (const char* name : {"qzmus1.xm", "qzmus4.xm", "qzmus7.xm"}) {
    const std::vector<std::byte> whole = ReadModule(name);
    ASSERT_GT(whole.size(), 1000u) << name;
    EXPECT_EQ(XmExtent(whole), whole.size()) << name;
    // The cuts run from 61 bytes to a single missing byte. Each must still yield an extent, and
    // one larger than what was kept: an empty result would mean "not a module", not "cut off".
    for (std::size_t keep : {std::size_t{61}, std::size_t{400}, whole.size() / 2, whole.size() - 1}) {
      const std::span<const std::byte> cut(whole.data(), keep);
      const auto extent = XmExtent(cut);
      ASSERT_TRUE(extent.has_value()) << name << " cut to " << keep;
      EXPECT_GT(*extent, keep) << name << " cut to " << keep;
    }
  }
}

TEST(XmExtent, OtherBytesAreNotJudged) {
  // With its closing zero the text is 68 bytes, longer than the 61-byte cut accepted above, so it
  // is turned down for its content and not its length.
  const char text[] = "These are not the notes you are looking for, nor any module at all.";
  const auto bytes = std::as_bytes(std::span(text));
  EXPECT_EQ(XmExtent(bytes), std::nullopt);
  EXPECT_EQ(XmExtent({}), std::nullopt);
}

// The span only borrows the vector's bytes, so the vector must outlive it.
std::span<const std::byte> AsBytes(const Bytes& bytes) { return std::as_bytes(std::span(bytes)); }

TEST(XmLayout, CountsTheSamplesWhoseDataBeginsInTheBytes) {
  const Bytes xm = TinyXm();
  const std::size_t first = TinyXmFirstSampleAt();
  // A sample counts from its first byte on: keeping first + 1 bytes gives one, keeping first gives
  // none. Dropping kTinyXmSampleBytes from the end removes just the last sample's data, while
  // dropping one byte leaves both counted.
  const struct {
    std::size_t keep;
    std::size_t samples;
  } cases[] = {{xm.size(), 2}, {xm.size() - 1, 2}, {xm.size() - kTinyXmSampleBytes, 1},
               {first + 1, 1}, {first, 0},         {first - 1, 0},
               {400, 0}};
  for (const auto& c : cases) {
    const auto layout = ReadXmLayout(AsBytes(xm).first(c.keep));
    ASSERT_TRUE(layout.has_value()) << c.keep;
    EXPECT_EQ(layout->samplesWithData, c.samples) << c.keep;
    // Both sides are booleans: the extent must pass the kept size for each cut and must not for
    // the whole file.
    EXPECT_EQ(layout->extent > c.keep, c.keep < xm.size()) << c.keep;
  }
}

// Lengths near the top of 32 bits, summed or multiplied, must not wrap round
// to an offset that makes a hostile file look whole.
TEST(XmLayout, HostileLengthsDoNotWrapRound) {
  constexpr std::size_t kPattern = 336;  // the pattern header, after the song header
  // The pattern takes 9 bytes of header and 36 of packed data, which puts the instrument at 381.
  constexpr std::size_t kInstrument = kPattern + 9 + 36;
  // Overwrites the lowest `bytes` bytes of `value` at offset `at`, low byte first.
  struct Patch {
    std::size_t at;
    int bytes;
    std::uint32_t value;
  };
  // Each patch aims at a different sum or product. Two headers of 0x80000000 bytes make
  // 0x100000000, which is 0 in 32 bits and would add nothing to the extent.
  const struct {
    const char* what;
    std::vector<Patch> patches;
  } cases[] = {
      // 0xFFFFFFFF + 46 is 45 in 32 bits: exactly the pattern's true size.
      {"pattern length and packed size", {{kPattern, 4, 0xFFFFFFFFu}, {kPattern + 7, 2, 46}}},
      {"two samples with 2 GiB headers", {{kInstrument + 27, 2, 2}, {kInstrument + 29, 4, 0x80000000u}}},
      {"sample length of 4 GiB", {{TinyXmFirstSampleAt() - 40, 4, 0xFFFFFFFFu}}},
  };
  for (const auto& c : cases) {
    // A fresh module for each case, so the patches do not pile up.
    Bytes xm = TinyXm();
    for (const Patch& p : c.patches) {
      for (int i = 0; i < p.bytes; ++i) xm[p.at + i] = static_cast<std::uint8_t>(p.value >> (8 * i));
    }
    const auto extent = XmExtent(AsBytes(xm));
    // The headers must still be followed to an extent; giving up on the huge values would fail
    // here.
    ASSERT_TRUE(extent.has_value()) << c.what;
    EXPECT_GT(*extent, xm.size()) << c.what;
  }
}

}  // namespace
