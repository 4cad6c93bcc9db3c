// The shared audio device on SDL (its dummy driver here): it opens at the
// rate asked for and its callback mixes what the library starts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/drivers/sdl/sdl_audio.h"
#include "platform/drivers/sound/device_sound_library.h"
#include "tests/support/sound_files.h"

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

// The callback on SDL's own thread reads the ring while the stream's worker
// fills it: past its first buffer the stream still plays, refilled.
TEST(SdlAudioDevice, PlaysAStreamDecodedAheadPastItsFirstBuffer) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  ScopedTempDir dir;
  SdlAudioDevice device;
  ASSERT_TRUE(device.Open(kRate)) << SDL_GetError();
  DeviceSoundLibrary library(device);
  ASSERT_TRUE(library.FSOUND_Init(kRate, 128, 0));
  WriteSilentWave16("long.wav", kRate, 2, 60 * kRate);
  const FSOUND_STREAM stream = library.FSOUND_Stream_OpenFile("long.wav", FSOUND_LOOP_NORMAL, 0);
  ASSERT_NE(stream, 0u);
  const std::size_t buffer = library.StreamBufferOf(stream).value().capacityFrames;
  ASSERT_GE(library.FSOUND_Stream_Play(FSOUND_FREE, stream), 0);

  const std::uint64_t start = device.Mixer().FramesMixed();
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (device.Mixer().FramesMixed() < start + 2 * buffer && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GE(device.Mixer().FramesMixed(), start + 2 * buffer)
      << "the callback did not mix two buffers' worth";
  {
    AudioLock lock(device);
    EXPECT_EQ(device.Mixer().VoiceCount(), 1u);
  }
  const auto now = library.StreamBufferOf(stream).value();
  EXPECT_FALSE(now.decodingDone);
  EXPECT_GT(now.bufferedFrames, buffer / 2) << "the worker fell behind the callback";
  EXPECT_TRUE(library.FSOUND_Stream_Stop(stream));
  EXPECT_TRUE(library.FSOUND_Stream_Close(stream));
}

}  // namespace
