// The setup dialog's read-me: its shape (82 lines of at most 32 characters,
// counted as code points) and the facts the player needs from it.
#include "app/readme_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kLineCount = 82;
constexpr std::size_t kMaxLineChars = 32;

// Code points in well-formed UTF-8; nothing for malformed bytes.
std::optional<std::size_t> CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    }
    i += length;
  }
  return count;
}

TEST(CodePoints, CountsCharactersNotBytes) {
  struct Case {
    std::string_view text;
    std::optional<std::size_t> count;
  } const cases[] = {
      {"", 0},
      {"Teal", 4},
      {"Старт", 5},
      {"ёж-1", 4},
      {"\xE2\x80\x94", 1},     // an em dash, three bytes
      {"\xD0", std::nullopt},  // cut short
      {"\x80", std::nullopt},  // a continuation byte on its own
      {"\xD0\x41", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePoints(c.text), c.count) << c.text;
}

TEST(ReadmeText, HasEightyTwoLinesOfAtMostThirtyTwoCharacters) {
  const auto lines = ReadmeLines();
  ASSERT_EQ(lines.size(), kLineCount);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto chars = CodePoints(lines[i]);
    ASSERT_TRUE(chars.has_value()) << "line " << i + 1 << " is not UTF-8";
    EXPECT_LE(*chars, kMaxLineChars) << "line " << i + 1 << ": " << lines[i];
    EXPECT_EQ(lines[i].find_first_of("\r\n\t"), std::string_view::npos) << "line " << i + 1;
  }
}

TEST(ReadmeText, JoinsTheLinesWithNewlines) {
  const std::string text = ReadmeText();
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), kLineCount - 1);
  EXPECT_EQ(text.substr(0, ReadmeLines().front().size()), ReadmeLines().front());
  EXPECT_TRUE(text.ends_with(ReadmeLines().back()));
}

// The titles come from the modules' own list (music/modules/TITLES.txt,
// lines "N Title — description"), which the module check holds to the
// titles inside the modules.
TEST(ReadmeText, ListsTheSevenTracksInOrder) {
  std::ifstream list(std::string(INTRO_SOURCE_DIR) + "/music/modules/TITLES.txt");
  ASSERT_TRUE(list) << "music/modules/TITLES.txt cannot be read";
  std::vector<std::string> entries;
  for (std::string line; std::getline(list, line);) {
    const std::size_t space = line.find(' '), dash = line.find(" \u2014 ");
    if (space == std::string::npos || dash == std::string::npos) continue;
    entries.push_back(line.substr(0, space) + ". " + line.substr(space + 1, dash - space - 1));
  }
  ASSERT_EQ(entries.size(), 7u);
  const auto lines = ReadmeLines();
  auto from = lines.begin();
  for (const std::string& entry : entries) {
    const auto at = std::find(from, lines.end(), entry);
    ASSERT_NE(at, lines.end()) << entry << " missing or out of order";
    from = at + 1;
  }
}

TEST(ReadmeText, NamesTheGoalTheKeysAndTheMakers) {
  const std::string text = ReadmeText();
  for (const std::string_view fact : {"Q-Mirra", "990", "NumLock", "W/A/S/D", "1-7", "ESC", "xmgen"}) {
    EXPECT_NE(text.find(fact), std::string::npos) << fact;
  }
  EXPECT_EQ(ReadmeLines().back(), "Teal Gate crew, 2026");
}

}  // namespace
