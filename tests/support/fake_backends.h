#pragma once
// Test doubles for the input, audio and sound-library backends. Each is
// replaced by its subsystem's own in-memory backend as that lands.

#include "platform/audio_device.h"
#include "platform/dxinput.h"
#include "platform/fmod.h"
#include "platform/memory_input.h"

using TestInput = ScriptedInput;
struct TestAudio : AudioDevice {};

// Loads nothing: every track fails, every call succeeds.
struct TestSoundLibrary : SoundLibrary {
  float FSOUND_GetVersion() override { return 3.61f; }
  bool FSOUND_SetOutput(int) override { return true; }
  bool FSOUND_SetDriver(int) override { return true; }
  bool FSOUND_SetMixer(int) override { return true; }
  bool FSOUND_SetHWND(void*) override { return true; }
  bool FSOUND_Init(int, int, unsigned) override { return true; }
  int FSOUND_GetError() override { return 9; }
  FMUSIC_MODULE FMUSIC_LoadSong(const char*) override { return 0; }
  FSOUND_STREAM FSOUND_Stream_OpenFile(const char*, unsigned, int) override { return 0; }
  bool FMUSIC_SetMasterVolume(FMUSIC_MODULE, int) override { return true; }
  int FMUSIC_GetType(FMUSIC_MODULE) override { return 0; }
  bool FMUSIC_SetPanSeperation(FMUSIC_MODULE, float) override { return true; }
  bool FMUSIC_PlaySong(FMUSIC_MODULE) override { return true; }
  int FSOUND_Stream_Play(int, FSOUND_STREAM) override { return 0; }
  bool FSOUND_SetPan(int, int) override { return true; }
  bool FSOUND_SetVolume(int, int) override { return true; }
  bool FMUSIC_StopAllSongs() override { return true; }
  bool FMUSIC_FreeSong(FMUSIC_MODULE) override { return true; }
  bool FSOUND_Stream_Stop(FSOUND_STREAM) override { return true; }
  bool FSOUND_Stream_Close(FSOUND_STREAM) override { return true; }
};
