// Cut-off FT2 modules are told from whole ones by their own headers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sound/xm_extent.h"

namespace {

std::vector<std::byte> ReadModule(const char* name) {
  std::ifstream in(std::string(INTRO_SOURCE_DIR) + "/music/modules/" + name, std::ios::binary);
  std::vector<std::byte> bytes;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
    bytes.push_back(static_cast<std::byte>(*it));
  return bytes;
}

TEST(XmExtent, WholeModulesAreExactlyTheirLengthAndCutOnesAreLonger) {
  for (const char* name : {"qzmus1.xm", "qzmus4.xm", "qzmus7.xm"}) {
    const std::vector<std::byte> whole = ReadModule(name);
    ASSERT_GT(whole.size(), 1000u) << name;
    EXPECT_EQ(XmExtent(whole), whole.size()) << name;
    for (std::size_t keep : {std::size_t{61}, std::size_t{400}, whole.size() / 2, whole.size() - 1}) {
      const std::span<const std::byte> cut(whole.data(), keep);
      const auto extent = XmExtent(cut);
      ASSERT_TRUE(extent.has_value()) << name << " cut to " << keep;
      EXPECT_GT(*extent, keep) << name << " cut to " << keep;
    }
  }
}

TEST(XmExtent, OtherBytesAreNotJudged) {
  const char text[] = "These are not the notes you are looking for, nor any module at all.";
  const auto bytes = std::as_bytes(std::span(text));
  EXPECT_EQ(XmExtent(bytes), std::nullopt);
  EXPECT_EQ(XmExtent({}), std::nullopt);
}

}  // namespace
