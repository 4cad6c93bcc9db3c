// The sound library's error codes as the user reads them.
#include <gtest/gtest.h>

#include <string>

#include "music/fmod_error_text.h"

namespace {

struct ErrorTextCase {
  int code;
  const char* text;
};

constexpr ErrorTextCase kCases[] = {
    {0, "No errors"},
    {1, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first"},  // two spaces
    {2, "This command failed because FSOUND_Init was not called"},
    {9, "File not found"},
    {10, "Unknown file format"},
    {11, "Error loading file"},
    {12, "Not enough memory or resources"},
    {18, "Required Mediaplayer codec is not installed"},
    {19, "Unknown error"},
    {-1, "Unknown error"},
    {INT32_MIN, "Unknown error"},
    {INT32_MAX, "Unknown error"},
};

TEST(FmodErrorText, EachCodeHasItsText) {
  for (const auto& c : kCases) EXPECT_EQ(std::string(FmodErrorText(c.code)), c.text) << "code " << c.code;
}

}  // namespace
