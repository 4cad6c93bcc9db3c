// The shared audio device on SDL (its dummy driver here): it opens at the
// rate asked for and its callback mixes what the library starts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_audio.h"
#include "platform/sound/device_sound_library.h"
#include "support/sound_files.h"

namespace {

constexpr int kRate = 22050;
// A liveness bound, not a measurement: the callback has this long to run.
constexpr auto kPatience = std::chrono::seconds(10);

TEST(SdlAudioDevice, MixesAPlayingModuleInItsCallback) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlAudioDevice device;
  ASSERT_TRUE(device.Open(kRate)) << SDL_GetError();
  EXPECT_TRUE(device.Open(44100));  // already open: stays as it is
  EXPECT_EQ(device.Rate(), kRate);

  DeviceSoundLibrary library(device);
  ASSERT_TRUE(library.FSOUND_Init(kRate, 128, 0));
  const Bytes mod = TinyMod();
  const FMUSIC_MODULE module = library.LoadSongFromMemory(mod.data(), mod.size());
  ASSERT_NE(module, 0u);
  ASSERT_TRUE(library.FMUSIC_PlaySong(module));

  const std::uint64_t start = device.Mixer().FramesMixed();
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (device.Mixer().FramesMixed() < start + kRate / 10 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(device.Mixer().FramesMixed(), start + kRate / 10);
  {
    AudioLock lock(device);
    EXPECT_EQ(device.Mixer().VoiceCount(), 1u);
  }
  EXPECT_TRUE(library.FMUSIC_StopAllSongs());
  EXPECT_TRUE(library.FMUSIC_FreeSong(module));
}

}  // namespace
