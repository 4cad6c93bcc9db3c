/*
 * Turns a sound-library error code into the text shown for it. The pairs of code and text are
 * folded during compilation into an array indexed by code, so a lookup is only a range check and
 * one read. The same folding checks that the pairs cover the codes exactly once.
 */
#include "music/fmod_error_text.h"

#include <array>

#include "platform/backends/sound_library.h"

namespace {

// Each text stands beside the name of its code; the table is built in code
// order from these pairs, and a code without a text does not compile.
struct CodeText {
  SoundErrorCode code;
  const char* text;
};

constexpr CodeText kTexts[] = {
    {kSoundErrorNone, "No errors"},
    {kSoundErrorAfterInit, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first"},
    {kSoundErrorNotInitialized, "This command failed because FSOUND_Init was not called"},
    {kSoundErrorOutputDevice, "Error initializing output device"},
    {kSoundErrorOutputInUse, "The output device is already in use and cannot be reused"},
    {kSoundErrorPlay, "Playing the sound failed"},
    {kSoundErrorOutputFormat,
     "Soundcard does not support the features needed for this soundsystem (16bit stereo output)"},
    {kSoundErrorCooperativeLevel, "Error setting cooperative level for hardware"},
    {kSoundErrorCreateBuffer, "Error creating hardware sound buffer"},
    {kSoundErrorFileNotFound, "File not found"},
    {kSoundErrorUnknownFormat, "Unknown file format"},
    {kSoundErrorLoadingFile, "Error loading file"},
    {kSoundErrorMemory, "Not enough memory or resources"},
    {kSoundErrorVersion, "The version number of this file format is not supported"},
    {kSoundErrorInvalidParameter, "An invalid parameter was passed to this function"},
    {kSoundErrorNoEax, "Tried to use an EAX command on a non EAX enabled channel or output"},
    {kSoundErrorNoChannel, "Failed to allocate a new channel"},
    {kSoundErrorRecord, "Recording is not supported on this machine"},
    {kSoundErrorMediaPlayer, "Required Mediaplayer codec is not installed"},
};

// Runs as a constant expression, where reaching a throw stops the build instead of raising
// anything at run time. An entry whose code lies outside the array fails there too.
constexpr std::array<const char*, kSoundErrorCount> ByCode() {
  std::array<const char*, kSoundErrorCount> table{};
  for (const CodeText& entry : kTexts) {
    // A slot still null has not been filled, so a second pair for the same code is caught here
    // rather than replacing the first.
    if (table[entry.code] != nullptr) throw "two texts for one code";
    table[entry.code] = entry.text;
  }
  for (const char* text : table) {
    if (text == nullptr) throw "a code without its text";
  }
  return table;
}

constexpr std::array<const char*, kSoundErrorCount> kErrorTexts = ByCode();

constexpr const char* kUnknownError = "Unknown error";

}  // namespace

// Negative codes and codes from kSoundErrorCount up get the fallback, so the result is never null.
// It points to a string literal, which the caller must not free.
const char* FmodErrorText(std::int32_t code) {
  if (code < 0 || code >= kSoundErrorCount) return kUnknownError;
  return kErrorTexts[static_cast<std::size_t>(code)];
}
