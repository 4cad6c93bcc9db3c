/*
 * Plays the sound library for tests: each library call is written as text to `calls` and answered
 * from fields the test can set. Setup calls go through Step, which can be made to fail by name,
 * while loads look their file up in `files`. A failure leaves its code in `lastError_` for
 * FSOUND_GetError, and later successes do not clear it.
 */
#include "tests/support/fake_sound_library.h"

#include <cstdio>

#include "intro/facts.h"

namespace {
// Gives the form that tests compare with, such as "FSOUND_SetPan(3, 128)".
std::string Call(const char* name, const std::string& args) { return std::string(name) + "(" + args + ")"; }
std::string Num(long long v) { return std::to_string(v); }
}  // namespace

// Handles start at 1 because 0 means a failed load: track 0 gets module 1.
FakeSoundLibrary::FakeSoundLibrary() {
  for (int track = 0; track < kTrackCount; ++track) {
    files[TrackFileNames[static_cast<std::size_t>(track)]] = File{static_cast<FMUSIC_MODULE>(track + 1)};
  }
}

// Matches at the start of the text only and keeps call order. The prefix "FSOUND_Stream_" gathers
// opening, playing, stopping and closing alike.
std::vector<std::string> FakeSoundLibrary::CallsNamed(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const auto& call : calls) {
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  }
  return found;
}

// Records the call before deciding, so failed steps show up too. A name absent from `stepResults`
// succeeds; one mapped to false fails with the code in `error`.
bool FakeSoundLibrary::Step(const std::string& name, const std::string& call) {
  calls.push_back(call);
  const auto result = stepResults.find(name);
  if (result == stepResults.end() || result->second) return true;
  lastError_ = error;
  return false;
}

float FakeSoundLibrary::FSOUND_GetVersion() {
  calls.push_back("FSOUND_GetVersion()");
  return version;
}
bool FakeSoundLibrary::FSOUND_SetOutput(int outputType) {
  return Step("FSOUND_SetOutput", Call("FSOUND_SetOutput", Num(outputType)));
}
bool FakeSoundLibrary::FSOUND_SetDriver(int driver) {
  return Step("FSOUND_SetDriver", Call("FSOUND_SetDriver", Num(driver)));
}
bool FakeSoundLibrary::FSOUND_SetMixer(int mixer) {
  return Step("FSOUND_SetMixer", Call("FSOUND_SetMixer", Num(mixer)));
}
bool FakeSoundLibrary::FSOUND_SetHWND(void* window) {
  // The pointer's value would differ between runs, so only whether it is null is recorded.
  return Step("FSOUND_SetHWND", Call("FSOUND_SetHWND", window != nullptr ? "window" : "null"));
}
bool FakeSoundLibrary::FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned flags) {
  return Step("FSOUND_Init",
              Call("FSOUND_Init", Num(mixRate) + ", " + Num(maxSoftwareChannels) + ", " + Num(flags)));
}
// Reading the code does not reset it, and the query itself appears in `calls`.
int FakeSoundLibrary::FSOUND_GetError() {
  calls.push_back("FSOUND_GetError()");
  return lastError_;
}

// An unlisted name leaves code 9, a listed file without a module leaves 10; both return 0. The
// second case lets a test send its caller on to open the same name as a stream.
FMUSIC_MODULE FakeSoundLibrary::FMUSIC_LoadSong(const char* name) {
  calls.push_back(Call("FMUSIC_LoadSong", name));
  const auto file = files.find(name);
  if (file == files.end()) lastError_ = 9;
  if (file == files.end() || file->second.module == 0) {
    if (file != files.end()) lastError_ = 10;
    return 0;
  }
  return file->second.module;
}

FSOUND_STREAM FakeSoundLibrary::FSOUND_Stream_OpenFile(const char* name, unsigned mode, int size) {
  calls.push_back(Call("FSOUND_Stream_OpenFile", std::string(name) + ", " + Num(mode) + ", " + Num(size)));
  const auto file = files.find(name);
  if (file == files.end()) lastError_ = 9;
  if (file == files.end() || file->second.stream == 0) {
    // Here a listed file brings its own code, unlike a module load with its fixed 10.
    if (file != files.end()) lastError_ = file->second.error;
    return 0;
  }
  return file->second.stream;
}

bool FakeSoundLibrary::FMUSIC_SetMasterVolume(FMUSIC_MODULE module, int volume) {
  calls.push_back(Call("FMUSIC_SetMasterVolume", Num(static_cast<long long>(module)) + ", " + Num(volume)));
  return true;
}
int FakeSoundLibrary::FMUSIC_GetType(FMUSIC_MODULE module) {
  calls.push_back(Call("FMUSIC_GetType", Num(static_cast<long long>(module))));
  // Finds the file by its handle, since the name is not passed; an unknown handle gives 0.
  for (const auto& [name, file] : files) {
    if (file.module == module) return file.type;
  }
  return 0;
}
bool FakeSoundLibrary::FMUSIC_SetPanSeperation(FMUSIC_MODULE module, float separation) {
  char text[64];
  // Two decimals keep the float's text steady: module 1 at 0.15f is recorded as "1, 0.15".
  std::snprintf(text, sizeof text, "%lld, %.2f", static_cast<long long>(module),
                static_cast<double>(separation));
  calls.push_back(Call("FMUSIC_SetPanSeperation", text));
  return true;
}
bool FakeSoundLibrary::FMUSIC_PlaySong(FMUSIC_MODULE module) {
  calls.push_back(Call("FMUSIC_PlaySong", Num(static_cast<long long>(module))));
  // The outcome depends on `playSongResult` alone; the handle is not checked.
  if (!playSongResult) lastError_ = error;
  return playSongResult;
}
int FakeSoundLibrary::FSOUND_Stream_Play(int channel, FSOUND_STREAM stream) {
  calls.push_back(Call("FSOUND_Stream_Play", Num(channel) + ", " + Num(static_cast<long long>(stream))));
  // A negative `nextChannel` makes playing fail. Otherwise the same channel comes back each time,
  // as nothing here advances it.
  if (nextChannel < 0) lastError_ = error;
  return nextChannel;
}
bool FakeSoundLibrary::FSOUND_SetPan(int channel, int pan) {
  calls.push_back(Call("FSOUND_SetPan", Num(channel) + ", " + Num(pan)));
  return true;
}
bool FakeSoundLibrary::FSOUND_SetVolume(int channel, int volume) {
  calls.push_back(Call("FSOUND_SetVolume", Num(channel) + ", " + Num(volume)));
  return true;
}
bool FakeSoundLibrary::FMUSIC_StopAllSongs() {
  calls.push_back("FMUSIC_StopAllSongs()");
  return true;
}
// Only recorded: `files` stays as it is, so the name can be loaded again and gives the same
// handle. Whether a song was freed, and in what order, shows in `calls`.
bool FakeSoundLibrary::FMUSIC_FreeSong(FMUSIC_MODULE module) {
  calls.push_back(Call("FMUSIC_FreeSong", Num(static_cast<long long>(module))));
  return true;
}
bool FakeSoundLibrary::FSOUND_Stream_Stop(FSOUND_STREAM stream) {
  calls.push_back(Call("FSOUND_Stream_Stop", Num(static_cast<long long>(stream))));
  return true;
}
// Closing likewise leaves the stream's entry in place, and closing twice simply records two calls.
bool FakeSoundLibrary::FSOUND_Stream_Close(FSOUND_STREAM stream) {
  calls.push_back(Call("FSOUND_Stream_Close", Num(static_cast<long long>(stream))));
  return true;
}
