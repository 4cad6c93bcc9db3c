#pragma once
// A scriptable sound library for the player's tests: every result can be
// set, and every call is logged in order as text ("FMUSIC_PlaySong(1)").
// By default it is version 3.75, every step succeeds and every file loads as
// an XM module whose handle is its track number plus one.

#include <map>
#include <string>
#include <vector>

#include "platform/backends/sound_library.h"

class FakeSoundLibrary : public SoundLibrary {
 public:
  struct File {
    FMUSIC_MODULE module = 0;  // 0: not a module
    int type = FMUSIC_TYPE_XM;
    FSOUND_STREAM stream = 0;  // 0: not a stream either
    int error = 9;             // reported after a failed open
  };

  float version = 3.75f;
  std::map<std::string, bool> stepResults;  // by operation name; missing = true
  int error = 0;                            // reported after failing steps
  std::map<std::string, File> files;        // by name; missing: not found
  int nextChannel = 0;                      // returned by FSOUND_Stream_Play
  bool playSongResult = true;
  std::vector<std::string> calls;

  FakeSoundLibrary();
  // Every track file missing.
  void RemoveAllFiles() { files.clear(); }
  std::vector<std::string> CallsNamed(const std::string& prefix) const;

  float FSOUND_GetVersion() override;
  bool FSOUND_SetOutput(int outputType) override;
  bool FSOUND_SetDriver(int driver) override;
  bool FSOUND_SetMixer(int mixer) override;
  bool FSOUND_SetHWND(void* window) override;
  bool FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned flags) override;
  int FSOUND_GetError() override;
  FMUSIC_MODULE FMUSIC_LoadSong(const char* name) override;
  FSOUND_STREAM FSOUND_Stream_OpenFile(const char* name, unsigned mode, int size) override;
  bool FMUSIC_SetMasterVolume(FMUSIC_MODULE module, int volume) override;
  int FMUSIC_GetType(FMUSIC_MODULE module) override;
  bool FMUSIC_SetPanSeperation(FMUSIC_MODULE module, float separation) override;
  bool FMUSIC_PlaySong(FMUSIC_MODULE module) override;
  int FSOUND_Stream_Play(int channel, FSOUND_STREAM stream) override;
  bool FSOUND_SetPan(int channel, int pan) override;
  bool FSOUND_SetVolume(int channel, int volume) override;
  bool FMUSIC_StopAllSongs() override;
  bool FMUSIC_FreeSong(FMUSIC_MODULE module) override;
  bool FSOUND_Stream_Stop(FSOUND_STREAM stream) override;
  bool FSOUND_Stream_Close(FSOUND_STREAM stream) override;

 private:
  bool Step(const std::string& name, const std::string& call);
  int lastError_ = 0;
};
