#pragma once
// The sound device and the wave list of the intro window. The device is the
// shared audio output; if it cannot be opened nothing is reported and every
// play of a wave does nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class AudioDevice;
class PcmVoice;
struct PcmClip;

class TDXSound {
 public:
  // The shared device at `rate` samples per second (the waves' rate). It is
  // opened on first use, not as the window's components are created: the
  // setup dialog comes first and needs no sound.
  TDXSound(AudioDevice& device, int rate) : device_(device), rate_(rate) {}

  // Opens the device the first time it is asked.
  bool Initialized();
  AudioDevice& Device() { return device_; }

 private:
  AudioDevice& device_;
  int rate_;
  bool tried_ = false;
  bool initialized_ = false;
};

class TWaveCollectionItem {
 public:
  TWaveCollectionItem() = default;
  explicit TWaveCollectionItem(TDXSound& sound) : sound_(&sound) {}
  ~TWaveCollectionItem();
  TWaveCollectionItem(const TWaveCollectionItem&) = delete;
  TWaveCollectionItem& operator=(const TWaveCollectionItem&) = delete;

  std::string Name;
  bool Looped = false;
  int MaxPlayingCount = 0;         // 0: no limit
  std::vector<std::uint8_t> Wave;  // a RIFF WAVE file

  // Plays the wave from its start on the first idle playback copy, or on a
  // new copy when every copy sounds. With `wait` the call returns once the
  // play has had time to end. Nothing happens without a running device.
  void PlayWave(bool wait);

  int CopyCount() const { return static_cast<int>(copies_.size()); }
  int PlayingCount() const;

 private:
  bool Prepare();  // decodes the wave for the device once

  TDXSound* sound_ = nullptr;
  std::shared_ptr<const PcmClip> clip_;
  bool undecodable_ = false;
  std::vector<std::shared_ptr<PcmVoice>> copies_;
};

class TDXWaveList {
 public:
  explicit TDXWaveList(TDXSound& sound) : sound_(sound) {}
  TWaveCollectionItem& Add();
  int Count() const { return static_cast<int>(items_.size()); }
  TWaveCollectionItem& Items(int index) { return *items_.at(static_cast<std::size_t>(index)); }
  // Letter case ignored; throws std::runtime_error "Wave '<name>' not found".
  TWaveCollectionItem& FindWave(std::string_view name);

 private:
  TDXSound& sound_;
  std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
};
