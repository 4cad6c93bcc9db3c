/*
 * PlayWave drives the chain: it opens the device if need be, decodes the wave once, takes an idle
 * voice or makes a new one, and starts it in the mixer under the audio lock. An item's voices
 * share one clip, so overlapping plays need no second decoding.
 */
#include "platform/components/dxsound.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/backends/audio_device.h"
#include "platform/engine/names.h"
#include "platform/engine/pcm_clip.h"
#include "platform/engine/wave_riff.h"

bool TDXSound::Initialized() {
  // A failed opening is remembered too, so it is not retried.
  if (!tried_) {
    tried_ = true;
    initialized_ = device_.Open(rate_);
  }
  return initialized_;
}

TWaveCollectionItem::~TWaveCollectionItem() {
  // Copies exist only after PlayWave found the device open, so this call never opens it.
  if (sound_ == nullptr || copies_.empty() || !sound_->Initialized()) return;
  AudioLock lock(sound_->Device());
  for (const auto& copy : copies_) sound_->Device().Mixer().Stop(*copy, Fade::None);
}

bool TWaveCollectionItem::Prepare() {
  if (clip_) return true;
  if (undecodable_) return false;
  auto decoded = DecodeRiffWave(Wave);
  if (!decoded) {
    undecodable_ = true;
    return false;
  }
  clip_ = std::make_shared<const PcmClip>(ResampleLinear(*decoded, sound_->Device().Rate()));
  return true;
}

int TWaveCollectionItem::PlayingCount() const {
  return static_cast<int>(
      std::count_if(copies_.begin(), copies_.end(), [](const auto& c) { return c->Playing(); }));
}

void TWaveCollectionItem::PlayWave(bool wait) {
  if (sound_ == nullptr || !sound_->Initialized() || !Prepare()) return;
  const auto idle = std::find_if(copies_.begin(), copies_.end(), [](const auto& c) { return !c->Playing(); });
  std::shared_ptr<PcmVoice> copy;
  if (idle != copies_.end()) {
    copy = *idle;
  } else {
    // Copies are kept for reuse: with a limit of 2 and both sounding, a third play is dropped.
    if (MaxPlayingCount > 0 && CopyCount() >= MaxPlayingCount) return;  // the limit: no further copy sounds
    copy = copies_.emplace_back(std::make_shared<PcmVoice>(clip_, Looped));
  }
  {
    AudioLock lock(sound_->Device());
    copy->Rewind();
    copy->MarkPlaying();
    sound_->Device().Mixer().Start(copy, Fade::None);
  }
  // Waiting asks for no more than the play's own length: the device may be
  // one that never advances on its own.
  if (wait && !Looped) {
    // The clip is already at the device rate: 44100 frames at 22050 give 2 seconds.
    const double seconds = static_cast<double>(clip_->Frames()) / sound_->Device().Rate();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

TWaveCollectionItem& TDXWaveList::Add() {
  // Held by pointer, so returned references survive the vector's growth.
  items_.push_back(std::make_unique<TWaveCollectionItem>(sound_));
  return *items_.back();
}

TWaveCollectionItem& TDXWaveList::FindWave(std::string_view name) {
  // Among equal names the earliest added wins.
  for (auto& item : items_) {
    if (SameName(name, item->Name)) return *item;
  }
  throw std::runtime_error("Wave '" + std::string(name) + "' not found");
}
