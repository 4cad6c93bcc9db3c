#pragma once
// The sound library's operations as the music player calls them. Handles
// are pointer-sized references owned by the library; 0 stands for none.

#include <cstdint>

using FMUSIC_MODULE = std::uintptr_t;
using FSOUND_STREAM = std::uintptr_t;

// Output types, mixers, modes and special values the player passes.
inline constexpr int FSOUND_OUTPUT_WINMM = 1;
inline constexpr int FSOUND_MIXER_QUALITY_AUTODETECT = 4;
inline constexpr unsigned FSOUND_LOOP_NORMAL = 2;
inline constexpr unsigned FSOUND_16BITS = 16;
inline constexpr unsigned FSOUND_MONO = 32;
inline constexpr unsigned FSOUND_SIGNED = 256;
inline constexpr int FSOUND_FREE = -1;
inline constexpr int FSOUND_STEREOPAN = -1;
inline constexpr int FMUSIC_TYPE_MOD = 1;
inline constexpr int FMUSIC_TYPE_S3M = 2;
inline constexpr int FMUSIC_TYPE_XM = 3;
inline constexpr int FMUSIC_TYPE_IT = 4;
inline constexpr int FMUSIC_TYPE_MIDI = 5;

// Codes that FSOUND_GetError reports, in the library's numbering. The
// player's error texts are indexed by these names, so a code and its text
// cannot drift apart.
enum SoundErrorCode : int {
  kSoundErrorNone = 0,
  kSoundErrorAfterInit = 1,
  kSoundErrorNotInitialized = 2,
  kSoundErrorOutputDevice = 3,
  kSoundErrorOutputInUse = 4,
  kSoundErrorPlay = 5,
  kSoundErrorOutputFormat = 6,
  kSoundErrorCooperativeLevel = 7,
  kSoundErrorCreateBuffer = 8,
  kSoundErrorFileNotFound = 9,
  kSoundErrorUnknownFormat = 10,
  kSoundErrorLoadingFile = 11,
  kSoundErrorMemory = 12,
  kSoundErrorVersion = 13,
  kSoundErrorInvalidParameter = 14,
  kSoundErrorNoEax = 15,
  kSoundErrorNoChannel = 16,
  kSoundErrorRecord = 17,
  kSoundErrorMediaPlayer = 18,
  kSoundErrorCount = 19,
};

class SoundLibrary {
 public:
  virtual ~SoundLibrary() = default;
  virtual float FSOUND_GetVersion() = 0;
  virtual bool FSOUND_SetOutput(int outputType) = 0;
  virtual bool FSOUND_SetDriver(int driver) = 0;
  virtual bool FSOUND_SetMixer(int mixer) = 0;
  virtual bool FSOUND_SetHWND(void* window) = 0;
  virtual bool FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned flags) = 0;
  virtual int FSOUND_GetError() = 0;
  virtual FMUSIC_MODULE FMUSIC_LoadSong(const char* name) = 0;
  virtual FSOUND_STREAM FSOUND_Stream_OpenFile(const char* name, unsigned mode, int size) = 0;
  virtual bool FMUSIC_SetMasterVolume(FMUSIC_MODULE module, int volume) = 0;
  virtual int FMUSIC_GetType(FMUSIC_MODULE module) = 0;
  virtual bool FMUSIC_SetPanSeperation(FMUSIC_MODULE module, float separation) = 0;
  virtual bool FMUSIC_PlaySong(FMUSIC_MODULE module) = 0;
  virtual int FSOUND_Stream_Play(int channel, FSOUND_STREAM stream) = 0;
  virtual bool FSOUND_SetPan(int channel, int pan) = 0;
  virtual bool FSOUND_SetVolume(int channel, int volume) = 0;
  virtual bool FMUSIC_StopAllSongs() = 0;
  virtual bool FMUSIC_FreeSong(FMUSIC_MODULE module) = 0;
  virtual bool FSOUND_Stream_Stop(FSOUND_STREAM stream) = 0;
  virtual bool FSOUND_Stream_Close(FSOUND_STREAM stream) = 0;
};
