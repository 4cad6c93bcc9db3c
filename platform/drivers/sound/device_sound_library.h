#pragma once
// The sound library on the shared audio device: modules through libopenmpt,
// loaded whole; streams through libsndfile, decoded ahead as they play (see
// StreamVoice); both mixed by the device's mixer. Every change of what plays
// holds the device lock, since the mixer runs on the device's own thread and
// libopenmpt's modules are not thread-safe; a stream's worker is started and
// joined outside it, so that the mixer never waits for a decoder.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backends/sound_library.h"

class AudioDevice;
class SoundBytes;

class DeviceSoundLibrary final : public SoundLibrary {
 public:
  // The device must outlive the library.
  explicit DeviceSoundLibrary(AudioDevice& device);
  ~DeviceSoundLibrary() override;
  DeviceSoundLibrary(const DeviceSoundLibrary&) = delete;
  DeviceSoundLibrary& operator=(const DeviceSoundLibrary&) = delete;

  float FSOUND_GetVersion() override;
  bool FSOUND_SetOutput(int outputType) override;
  bool FSOUND_SetDriver(int driver) override;
  bool FSOUND_SetMixer(int mixer) override;
  bool FSOUND_SetHWND(void* window) override;
  bool FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned flags) override;
  int FSOUND_GetError() override { return error_; }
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

  // Loads from bytes already in memory, as the file operations do after
  // reading; 0 on failure with the error set.
  FMUSIC_MODULE LoadSongFromMemory(const void* data, std::size_t size);
  FSOUND_STREAM OpenStreamFromMemory(const void* data, std::size_t size, unsigned mode);

  // What a stream holds decoded, for tests and measurements: a long one
  // holds only a bounded buffer that a worker fills ahead of the mixer.
  struct StreamBuffer {
    std::size_t capacityFrames = 0;
    std::size_t bufferedFrames = 0;
    bool decodedAhead = false;  // else held whole
    bool decodingDone = false;  // its end or a failed read reached
  };
  std::optional<StreamBuffer> StreamBufferOf(FSOUND_STREAM stream);

 private:
  struct Module;
  struct Stream;
  bool Fail(int error);
  bool Ready();  // initialised, else the error says so
  FSOUND_STREAM OpenStream(std::unique_ptr<SoundBytes> bytes, unsigned mode);
  // The module or stream of a handle; null with the error set when there is
  // none. The Ready forms also require the library to be initialised.
  Module* FindModule(FMUSIC_MODULE handle);
  Stream* FindStream(FSOUND_STREAM handle);
  Module* ReadyModule(FMUSIC_MODULE handle);
  Stream* ReadyStream(FSOUND_STREAM handle);
  Stream* StreamOn(int channel);
  void StopStream(Stream& stream);

  AudioDevice& device_;
  bool initialized_ = false;
  int error_ = 0;
  std::vector<std::unique_ptr<Module>> modules_;
  std::vector<std::unique_ptr<Stream>> streams_;
  std::vector<Stream*> channels_;  // the stream last started on each channel
};
