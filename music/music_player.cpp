// The music start-up, the start of the current track, the selection keys and
// the release of all music when the window closes.
#include "music/music_player.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "music/fmod_error_text.h"
#include "platform/backends/sound_library.h"
#include "platform/components/application.h"
#include "platform/components/dxinput.h"

namespace {

constexpr float kLowestLibraryVersion = 3.61f;
constexpr int kOutputType = FSOUND_OUTPUT_WINMM;
constexpr int kDriver = 0;  // the first driver
constexpr int kMixer = FSOUND_MIXER_QUALITY_AUTODETECT;
constexpr int kSoftwareChannels = 128;
constexpr unsigned kInitFlags = 0;
constexpr unsigned kStreamMode = FSOUND_LOOP_NORMAL | FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED;  // 306
constexpr int kStreamSize = 0;
constexpr int kModuleVolume = 255;
constexpr float kPanSeparation = 0.15f;  // for the four-channel formats' hard panning
constexpr int kStreamVolume = 255;

}  // namespace

std::int32_t CurrentTrack = 0;

namespace {

std::string ErrorText(SoundLibrary& sound) { return FmodErrorText(sound.FSOUND_GetError()); }

std::string VersionMismatchText(float libraryVersion) {
  char text[96];
  std::snprintf(text, sizeof text, "API version %3.2f is newer than DLL version %3.2f",
                static_cast<double>(kLowestLibraryVersion), static_cast<double>(libraryVersion));
  return text;
}

// A set-up step that fails shows its box, then raises its own message.
void SetUpStep(const MusicContext& music, bool succeeded, const char* failure) {
  if (succeeded) return;
  music.application.MessageBox(ErrorText(music.sound), "Initialization");
  throw std::runtime_error(failure);
}

// Starts a loaded track: its module, else its stream, else nothing.
void StartSlot(const MusicContext& music, TTrackSlot& slot) {
  SoundLibrary& sound = music.sound;
  if (slot.ModuleHandle != 0) {
    slot.Playing = sound.FMUSIC_PlaySong(slot.ModuleHandle);
    if (!slot.Playing) music.application.MessageBox(ErrorText(sound), "Play song");
    return;
  }
  if (slot.StreamHandle == 0) return;
  slot.Channel = sound.FSOUND_Stream_Play(FSOUND_FREE, slot.StreamHandle);
  slot.Playing = slot.Channel >= 0;
  if (slot.Playing) {
    sound.FSOUND_SetPan(slot.Channel, FSOUND_STEREOPAN);
    sound.FSOUND_SetVolume(slot.Channel, kStreamVolume);
  } else {
    music.application.MessageBox(ErrorText(sound), "Play stream");
  }
}

void LoadTrack(const MusicContext& music, TTrackSlot& slot, const char* name) {
  SoundLibrary& sound = music.sound;
  const FMUSIC_MODULE module = sound.FMUSIC_LoadSong(name);
  FSOUND_STREAM stream = 0;
  if (module == 0) {
    stream = sound.FSOUND_Stream_OpenFile(name, kStreamMode, kStreamSize);
    if (stream == 0) music.application.MessageBox(ErrorText(sound), "Load error");
  } else {
    sound.FMUSIC_SetMasterVolume(module, kModuleVolume);
    const int type = sound.FMUSIC_GetType(module);
    if (type == FMUSIC_TYPE_MOD || type == FMUSIC_TYPE_S3M)
      sound.FMUSIC_SetPanSeperation(module, kPanSeparation);
  }
  slot.ModuleHandle = module;
  if (module == 0) slot.StreamHandle = stream;
  slot.Playing = false;
}

// The system asked the program to end while a box was up (or since): the
// start-up goes no further, what it loaded is freed and the application
// ends, so the window is never shown and no track plays.
bool EndedOnRequest(const MusicContext& music) {
  if (!music.application.EndRequested()) return false;
  FreeMusic(music);
  music.application.Terminate();
  return true;
}

}  // namespace

void StartMusic(const MusicContext& music, void* window) {
  SoundLibrary& sound = music.sound;
  TApplication& application = music.application;
  const float version = sound.FSOUND_GetVersion();
  if (version < kLowestLibraryVersion) {
    application.MessageBox(VersionMismatchText(version), "Version mismatch");
    application.Terminate();
    return;
  }

  SetUpStep(music, sound.FSOUND_SetOutput(kOutputType), "FSOUND_SetOutput failed");
  SetUpStep(music, sound.FSOUND_SetDriver(kDriver), "FSOUND_SetDriver failed");
  SetUpStep(music, sound.FSOUND_SetMixer(kMixer), "FSOUND_SetMixer failed");
  SetUpStep(music, sound.FSOUND_SetHWND(window), "FSOUND_SetHWND failed");

  if (!sound.FSOUND_Init(kMixRate, kSoftwareChannels, kInitFlags)) {
    application.MessageBox(ErrorText(sound), "FSOUND_Init");
    application.Terminate();
    return;
  }

  for (TTrackSlot& slot : music.slots) {
    slot.ModuleHandle = 0;
    slot.StreamHandle = 0;
    slot.Channel = -1;
  }
  for (std::size_t track = 0; track < music.files.size(); ++track) {
    LoadTrack(music, music.slots[track], music.files[track]);
    if (EndedOnRequest(music)) return;
  }

  CurrentTrack = 0;
  StartSlot(music, music.slots[0]);
  EndedOnRequest(music);
}

void playmuz(const MusicContext& music) {
  SoundLibrary& sound = music.sound;
  sound.FMUSIC_StopAllSongs();
  // Stopping modules alone would leave a track that plays as a stream
  // sounding under the next one.
  for (TTrackSlot& slot : music.slots) {
    if (slot.ModuleHandle == 0 && slot.StreamHandle != 0 && slot.Playing) {
      sound.FSOUND_Stream_Stop(slot.StreamHandle);
      slot.Playing = false;
    }
  }
  if (CurrentTrack < 0 || CurrentTrack >= kTrackSlotCount) return;
  StartSlot(music, music.slots[static_cast<std::size_t>(CurrentTrack)]);
}

void CheckTrackKeys(const MusicContext& music, const TDXInputStates& states) {
  for (int track = 0; track < static_cast<int>(music.files.size()); ++track) {
    const auto button = static_cast<TDXInputState>(isButton1 + track);
    if (states.Contains(button) && CurrentTrack != track) {
      CurrentTrack = track;
      playmuz(music);
    }
  }
}

void FreeMusic(const MusicContext& music) {
  SoundLibrary& sound = music.sound;
  sound.FMUSIC_StopAllSongs();
  for (const TTrackSlot& slot : music.slots) {
    if (slot.ModuleHandle != 0) {
      sound.FMUSIC_FreeSong(slot.ModuleHandle);
    } else if (slot.StreamHandle != 0) {
      sound.FSOUND_Stream_Stop(slot.StreamHandle);
      sound.FSOUND_Stream_Close(slot.StreamHandle);
    }
  }
}
