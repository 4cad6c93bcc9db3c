// The music start-up, the start of the current track, the selection keys and
// the release of all music when the window closes.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "intro/main_form.h"
#include "intro/program_vars.h"
#include "music/fmod_error_text.h"
#include "platform/fmod.h"

namespace {

constexpr float kLowestLibraryVersion = 3.61f;
constexpr int kOutputType = FSOUND_OUTPUT_WINMM;
constexpr int kDriver = 0;  // the first driver
constexpr int kMixer = FSOUND_MIXER_QUALITY_AUTODETECT;
constexpr int kMixRate = 22050;  // samples per second
constexpr int kSoftwareChannels = 128;
constexpr unsigned kInitFlags = 0;
constexpr unsigned kStreamMode = FSOUND_LOOP_NORMAL | FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED;  // 306
constexpr int kStreamSize = 0;
constexpr int kModuleVolume = 255;
constexpr float kPanSeparation = 0.15f;  // for the four-channel formats' hard panning
constexpr int kStreamVolume = 255;

std::string ErrorText(SoundLibrary& sound) { return FmodErrorText(sound.FSOUND_GetError()); }

std::string VersionMismatchText(float libraryVersion) {
  char text[96];
  std::snprintf(text, sizeof text, "API version %3.2f is newer than DLL version %3.2f",
                static_cast<double>(kLowestLibraryVersion), static_cast<double>(libraryVersion));
  return text;
}

// A set-up step that fails shows its box, then raises its own message.
void SetUpStep(TMainForm& form, bool succeeded, const char* failure) {
  if (succeeded) return;
  form.Application().MessageBox(ErrorText(form.Sound()), "Initialization");
  throw std::runtime_error(failure);
}

// Starts a loaded track: its module, else its stream, else nothing.
void StartSlot(TMainForm& form, TTrackSlot& slot) {
  SoundLibrary& sound = form.Sound();
  if (slot.ModuleHandle != 0) {
    slot.Playing = sound.FMUSIC_PlaySong(slot.ModuleHandle);
    if (!slot.Playing) form.Application().MessageBox(ErrorText(sound), "Play song");
    return;
  }
  if (slot.StreamHandle == 0) return;
  slot.Channel = sound.FSOUND_Stream_Play(FSOUND_FREE, slot.StreamHandle);
  slot.Playing = slot.Channel >= 0;
  if (slot.Playing) {
    sound.FSOUND_SetPan(slot.Channel, FSOUND_STEREOPAN);
    sound.FSOUND_SetVolume(slot.Channel, kStreamVolume);
  } else {
    form.Application().MessageBox(ErrorText(sound), "Play stream");
  }
}

void LoadTrack(TMainForm& form, TTrackSlot& slot, const char* name) {
  SoundLibrary& sound = form.Sound();
  const FMUSIC_MODULE module = sound.FMUSIC_LoadSong(name);
  FSOUND_STREAM stream = 0;
  if (module == 0) {
    stream = sound.FSOUND_Stream_OpenFile(name, kStreamMode, kStreamSize);
    if (stream == 0) form.Application().MessageBox(ErrorText(sound), "Load error");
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

}  // namespace

void TMainForm::StartMusic() {
  const float version = sound_.FSOUND_GetVersion();
  if (version < kLowestLibraryVersion) {
    application_.MessageBox(VersionMismatchText(version), "Version mismatch");
    application_.Terminate();
    return;
  }

  SetUpStep(*this, sound_.FSOUND_SetOutput(kOutputType), "FSOUND_SetOutput failed");
  SetUpStep(*this, sound_.FSOUND_SetDriver(kDriver), "FSOUND_SetDriver failed");
  SetUpStep(*this, sound_.FSOUND_SetMixer(kMixer), "FSOUND_SetMixer failed");
  SetUpStep(*this, sound_.FSOUND_SetHWND(this), "FSOUND_SetHWND failed");

  if (!sound_.FSOUND_Init(kMixRate, kSoftwareChannels, kInitFlags)) {
    application_.MessageBox(ErrorText(sound_), "FSOUND_Init");
    application_.Terminate();
    return;
  }

  for (TTrackSlot& slot : TrackSlot) {
    slot.ModuleHandle = 0;
    slot.StreamHandle = 0;
    slot.Channel = -1;
  }
  for (int track = 0; track < kTrackCount; ++track) {
    LoadTrack(*this, TrackSlot[static_cast<std::size_t>(track)],
              TrackFileNames[static_cast<std::size_t>(track)]);
  }

  CurrentTrack = 0;
  StartSlot(*this, TrackSlot[0]);
}

void TMainForm::playmuz() {
  sound_.FMUSIC_StopAllSongs();
  // Stopping modules alone would leave a track that plays as a stream
  // sounding under the next one.
  for (TTrackSlot& slot : TrackSlot) {
    if (slot.ModuleHandle == 0 && slot.StreamHandle != 0 && slot.Playing) {
      sound_.FSOUND_Stream_Stop(slot.StreamHandle);
      slot.Playing = false;
    }
  }
  if (CurrentTrack < 0 || CurrentTrack >= kTrackSlotCount) return;
  StartSlot(*this, TrackSlot[static_cast<std::size_t>(CurrentTrack)]);
}

void TMainForm::CheckTrackKeys() {
  for (int track = 0; track < kTrackCount; ++track) {
    const auto button = static_cast<TDXInputState>(isButton1 + track);
    if (DXInput1.States.Contains(button) && CurrentTrack != track) {
      CurrentTrack = track;
      playmuz();
    }
  }
}

void TMainForm::FormClose() {
  sound_.FMUSIC_StopAllSongs();
  for (const TTrackSlot& slot : TrackSlot) {
    if (slot.ModuleHandle != 0) {
      sound_.FMUSIC_FreeSong(slot.ModuleHandle);
    } else if (slot.StreamHandle != 0) {
      sound_.FSOUND_Stream_Stop(slot.StreamHandle);
      sound_.FSOUND_Stream_Close(slot.StreamHandle);
    }
  }
}
