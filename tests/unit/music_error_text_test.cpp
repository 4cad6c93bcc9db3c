// The sound library's error codes as the user reads them: the texts of the
// codes the library reports, and every other code as unknown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "music/fmod_error_text.h"
#include "platform/backends/sound_library.h"

namespace {

struct ErrorTextCase {
  std::int32_t code;
  const char* text;
};

// What the sound library reports, each with the text the user is shown.
constexpr ErrorTextCase kReported[] = {
    {kSoundErrorNone, "No errors"},
    {kSoundErrorAfterInit,
     "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first"},  // two spaces
    {kSoundErrorNotInitialized, "This command failed because FSOUND_Init was not called"},
    {kSoundErrorOutputDevice, "Error initializing output device"},
    {kSoundErrorFileNotFound, "File not found"},
    {kSoundErrorUnknownFormat, "Unknown file format"},
    {kSoundErrorLoadingFile, "Error loading file"},
    {kSoundErrorMemory, "Not enough memory or resources"},
    {kSoundErrorInvalidParameter, "An invalid parameter was passed to this function"},
    {kSoundErrorNoChannel, "Failed to allocate a new channel"},
    {kSoundErrorMediaPlayer, "Required Mediaplayer codec is not installed"},  // the last code
};

TEST(FmodErrorText, EachReportedCodeHasItsText) {
  for (const auto& c : kReported) EXPECT_EQ(std::string(FmodErrorText(c.code)), c.text) << "code " << c.code;
}

TEST(FmodErrorText, CodesOutsideTheLibrarysAreUnknown) {
  for (const std::int32_t code : {std::int32_t{kSoundErrorCount}, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(std::string(FmodErrorText(code)), "Unknown error") << "code " << code;
  }
}

}  // namespace
