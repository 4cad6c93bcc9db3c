#pragma once
// The sound device and the wave list of the intro window.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class AudioDevice;

class TDXSound {
 public:
  explicit TDXSound(AudioDevice& device) : device_(device) {}

 private:
  AudioDevice& device_;
};

class TWaveCollectionItem {
 public:
  std::string Name;
  bool Looped = false;
  int MaxPlayingCount = 0;
  std::vector<std::uint8_t> Wave;  // a RIFF WAVE file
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
