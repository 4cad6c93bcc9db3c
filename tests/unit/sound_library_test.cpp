// The real sound library (libopenmpt and libsndfile) on a capturing audio
// device: what loads, what sounds, how it starts and stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/drivers/sound/device_sound_library.h"
#include "platform/drivers/sound/module_decoder.h"
#include "platform/drivers/sound/stream_reader.h"
#include "platform/drivers/sound/stream_voice.h"
#include "tests/support/memory_audio.h"
#include "tests/support/sound_files.h"

namespace {

// Used both for the library's output and for most test waves, so those play without resampling and
// a pulled frame can be compared with a source sample by index.
constexpr int kRate = 22050;
constexpr std::size_t kSecond = kRate;  // frames

// Output is interleaved stereo, so even indices are left and odd ones right; the default channel
// of -1 takes both. An empty span gives 0. Samples are widened to int before abs, so -32768 counts
// as 32768 instead of overflowing.
int Peak(std::span<const std::int16_t> samples, int channel = -1) {
  int peak = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (channel < 0 || static_cast<int>(i % 2) == channel) peak = std::max(peak, std::abs(int{samples[i]}));
  }
  return peak;
}

// Largest step between neighbouring left samples.
int LargestStep(std::span<const std::int16_t> samples) {
  int step = 0;
  // Starts at index 2 and steps by 2 to compare the left sample of each frame with that of the
  // frame before; fewer than two frames give 0.
  for (std::size_t i = 2; i < samples.size(); i += 2)
    step = std::max(step, std::abs(samples[i] - samples[i - 2]));
  return step;
}

Bytes SineWave(int rate, int channels, double seconds) {
  std::vector<std::int16_t> samples;
  // The frame count is cut to a whole number: 44100 Hz for 0.1 s gives 4410 frames, which hold
  // exactly 44 cycles of 440 Hz, so such a wave loops without a jump at the joint.
  const int frames = static_cast<int>(rate * seconds);
  for (int f = 0; f < frames; ++f) {
    const auto v = static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * 440.0 * f / rate));
    for (int c = 0; c < channels; ++c) samples.push_back(v);
  }
  return Wave16(rate, channels, samples);
}

// A flat signal: whatever change shows up in the output comes from the mixer's gain, not from the
// wave.
Bytes ConstantWave(std::int16_t level, int frames) {
  const std::vector<std::int16_t> samples(static_cast<std::size_t>(frames), level);
  return Wave16(kRate, 1, samples);
}

// The device is declared before the library, which is built on it, so it also outlives it: members
// are destroyed in reverse order.
struct SoundLibraryTest : ::testing::Test {
  MemoryAudioDevice device;
  DeviceSoundLibrary library{device};
  void SetUp() override { ASSERT_TRUE(library.FSOUND_Init(kRate, 128, 0)); }
  FSOUND_STREAM OpenStream(const Bytes& bytes) {
    // Tests pass temporaries here that are gone before the stream plays, so they rely on the
    // library not needing the caller's bytes once this call returns.
    return library.OpenStreamFromMemory(bytes.data(), bytes.size(), FSOUND_LOOP_NORMAL);
  }
};

TEST(SoundLibraryState, CallsBeforeInitAndSetUpAfterItFail) {
  MemoryAudioDevice device;
  DeviceSoundLibrary library(device);
  EXPECT_GE(library.FSOUND_GetVersion(), 3.61f);
  EXPECT_EQ(library.FMUSIC_LoadSong("qzmus1.xm"), 0u);
  EXPECT_EQ(library.FSOUND_GetError(), 2);
  EXPECT_FALSE(library.FMUSIC_StopAllSongs());
  // Output and window are accepted only ahead of FSOUND_Init; the same FSOUND_SetOutput call
  // further down fails with error 1, and so does a second FSOUND_Init return false.
  EXPECT_TRUE(library.FSOUND_SetOutput(FSOUND_OUTPUT_WINMM));
  EXPECT_TRUE(library.FSOUND_SetHWND(&library));
  ASSERT_TRUE(library.FSOUND_Init(kRate, 128, 0));
  EXPECT_EQ(device.Rate(), kRate);
  EXPECT_FALSE(library.FSOUND_SetOutput(FSOUND_OUTPUT_WINMM));
  EXPECT_EQ(library.FSOUND_GetError(), 1);
  EXPECT_FALSE(library.FSOUND_Init(kRate, 128, 0));
}

TEST(SoundLibraryState, InitFailsWithoutAnOutputDevice) {
  MemoryAudioDevice device;
  device.openSucceeds = false;
  DeviceSoundLibrary library(device);
  EXPECT_FALSE(library.FSOUND_Init(kRate, 128, 0));
  EXPECT_EQ(library.FSOUND_GetError(), 3);
}

TEST_F(SoundLibraryTest, AModuleLoadsFromItsFileAndLoopsForEver) {
  ScopedTempDir dir;
  WriteFile("qzmus1.xm", TinyMod());
  const FMUSIC_MODULE module = library.FMUSIC_LoadSong("qzmus1.xm");
  ASSERT_NE(module, 0u);
  // The type follows the file's contents, not its name: a MOD stored under an .xm name still
  // reports MOD.
  EXPECT_EQ(library.FMUSIC_GetType(module), FMUSIC_TYPE_MOD);
  EXPECT_TRUE(library.FMUSIC_SetMasterVolume(module, 255));
  EXPECT_TRUE(library.FMUSIC_SetPanSeperation(module, 0.15f));
  EXPECT_EQ(Peak(device.Pull(kSecond / 10)), 0);  // loaded, not playing
  ASSERT_TRUE(library.FMUSIC_PlaySong(module));
  EXPECT_GT(Peak(device.Pull(kSecond)), 1000);
  device.Pull(10 * kSecond);  // past the end of its one pattern
  EXPECT_GT(Peak(device.Pull(kSecond / 10)), 1000);
}

TEST_F(SoundLibraryTest, StopAllSongsSilencesEveryModuleAfterAShortFade) {
  const Bytes mod = TinyMod();
  const FMUSIC_MODULE a = library.LoadSongFromMemory(mod.data(), mod.size());
  const FMUSIC_MODULE b = library.LoadSongFromMemory(mod.data(), mod.size());
  ASSERT_TRUE(library.FMUSIC_PlaySong(a));
  ASSERT_TRUE(library.FMUSIC_PlaySong(b));
  device.Pull(kSecond / 10);
  ASSERT_TRUE(library.FMUSIC_StopAllSongs());
  const auto after = device.Pull(kSecond / 10);
  const auto fade = static_cast<std::size_t>(device.Mixer().FadeFrames());
  // A fade of N frames covers 2 * N interleaved values, so the check for silence starts behind the
  // fading tails.
  EXPECT_EQ(Peak(after.subspan(2 * fade)), 0);
  EXPECT_EQ(device.Mixer().VoiceCount(), 0u);
}

// The page carries no stream reader: a file that is no module is refused
// there, as of a format not known.
TEST_F(SoundLibraryTest, InThePageAWaveUnderAModuleNameIsRefused) {
  // The reverse of the guard in the stream tests: this one runs only where streams cannot play.
  if (kStreamsPlay) GTEST_SKIP() << "streams play here";
  ScopedTempDir dir;
  WriteFile("qzmus2.xm", Wave16(kRate, 1, std::vector<std::int16_t>(1000, 1000)));
  EXPECT_EQ(library.FMUSIC_LoadSong("qzmus2.xm"), 0u);
  EXPECT_EQ(library.FSOUND_Stream_OpenFile("qzmus2.xm", 306, 0), 0u);
  EXPECT_EQ(library.FSOUND_GetError(), kSoundErrorUnknownFormat);
}

TEST_F(SoundLibraryTest, AWaveUnderAModuleNameIsNoModuleButPlaysAsALoopingStream) {
  if (!kStreamsPlay) GTEST_SKIP() << "no streams in the page";
  ScopedTempDir dir;
  // Stereo at twice the device's rate, so the stream must be resampled as well as looped.
  WriteFile("qzmus2.xm", SineWave(44100, 2, 0.1));
  EXPECT_EQ(library.FMUSIC_LoadSong("qzmus2.xm"), 0u);
  EXPECT_EQ(library.FSOUND_GetError(), 10);
  const FSOUND_STREAM stream = library.FSOUND_Stream_OpenFile("qzmus2.xm", 306, 0);
  ASSERT_NE(stream, 0u);
  const int channel = library.FSOUND_Stream_Play(FSOUND_FREE, stream);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(library.FSOUND_SetPan(channel, FSOUND_STEREOPAN));
  EXPECT_TRUE(library.FSOUND_SetVolume(channel, 255));
  device.Pull(kSecond);  // ten times its length
  const auto later = device.Pull(kSecond / 10);
  // At 22050 Hz a 440 Hz sine moves 0.125 radians a frame, so some frame lies within 0.063 of the
  // crest and loses only about 24 of 12000; the rest of the tolerance is room for resampling.
  EXPECT_NEAR(Peak(later, 0), 12000, 200);
  EXPECT_NEAR(Peak(later, 1), 12000, 200);
}

TEST_F(SoundLibraryTest, StreamPanAndVolumeActOnItsChannel) {
  if (!kStreamsPlay) GTEST_SKIP() << "no streams in the page";
  const FSOUND_STREAM stream = OpenStream(ConstantWave(16000, 2000));
  const int channel = library.FSOUND_Stream_Play(FSOUND_FREE, stream);
  // Gets past the fade-in, so that the peaks below show pan and volume alone.
  device.Pull(1000);
  ASSERT_TRUE(library.FSOUND_SetPan(channel, 0));
  auto out = device.Pull(1000);
  EXPECT_NEAR(Peak(out, 0), 16000, 2);
  // The peak covers the whole pull, so a pan to 0 (full left) has to silence the right side from
  // the first frame, without a ramp; the volume of 0 below is held to the same.
  EXPECT_EQ(Peak(out, 1), 0);
  ASSERT_TRUE(library.FSOUND_SetVolume(channel, 0));
  EXPECT_EQ(Peak(device.Pull(1000)), 0);
  EXPECT_FALSE(library.FSOUND_SetPan(channel + 1, 0));  // nothing plays there
  EXPECT_EQ(library.FSOUND_GetError(), 14);
}

TEST_F(SoundLibraryTest, AStreamStartsFromItsBeginningEveryTime) {
  if (!kStreamsPlay) GTEST_SKIP() << "no streams in the page";
  std::vector<std::int16_t> ramp(4000);
  // The last value is 3999 * 5 = 19995, which fits 16 bits. Neighbours differ by 5, so a tolerance
  // of 2 tells one frame from the next.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i * 5);
  const FSOUND_STREAM stream = OpenStream(Wave16(kRate, 1, ramp));
  const auto fade = static_cast<std::size_t>(device.Mixer().FadeFrames());
  // Covers three kinds of start: the first play, a restart while the stream still sounds, and a
  // play right after a stop. Nothing is pulled between that stop and the next play, so the old
  // sound's tail overlaps the new fade-in.
  for (int play = 0; play < 3; ++play) {
    ASSERT_GE(library.FSOUND_Stream_Play(FSOUND_FREE, stream), 0);
    const auto out = device.Pull(fade + 20);
    // Past the fades only the new play sounds, at its own position.
    EXPECT_NEAR(out[2 * (fade + 10)], ramp[fade + 10], 2) << "play " << play;
    device.Pull(500);
    if (play == 1) library.FSOUND_Stream_Stop(stream);
  }
}

TEST_F(SoundLibraryTest, SwitchingFadesInsteadOfClicking) {
  if (!kStreamsPlay) GTEST_SKIP() << "no streams in the page";
  constexpr std::int16_t kLevel = 16000;
  const FSOUND_STREAM stream = OpenStream(ConstantWave(kLevel, 4000));
  // A straight fade from 0 to 16000 over N frames moves 16000 / N per frame; 2 more allow for
  // rounding. With N = 100 the limit would be 162, while a click would be a step of up to 16000.
  const int maxStep = kLevel / device.Mixer().FadeFrames() + 2;
  library.FSOUND_Stream_Play(FSOUND_FREE, stream);
  EXPECT_LE(LargestStep(device.Pull(500)), maxStep);  // fades in from silence
  library.FSOUND_Stream_Stop(stream);
  const auto stopped = device.Pull(500);
  EXPECT_LE(LargestStep(stopped), maxStep);
  // Index 998 is the left sample of frame 499, the last of the 500 pulled.
  EXPECT_EQ(stopped[998], 0);
  library.FSOUND_Stream_Play(FSOUND_FREE, stream);
  device.Pull(500);
  EXPECT_LE(LargestStep(device.captured), maxStep);
}

TEST_F(SoundLibraryTest, StreamsShareTheRequestedChannels) {
  if (!kStreamsPlay) GTEST_SKIP() << "no streams in the page";
  // A library of its own, since the fixture's is already initialised with 128 channels and refuses
  // a second FSOUND_Init.
  MemoryAudioDevice smallDevice;
  DeviceSoundLibrary small(smallDevice);
  ASSERT_TRUE(small.FSOUND_Init(kRate, 2, 0));
  const Bytes wave = ConstantWave(1000, 100);
  std::vector<FSOUND_STREAM> streams;
  // Opening takes no channel: three streams are opened on two channels, and only the third play is
  // refused, with -1 and error 16.
  for (int i = 0; i < 3; ++i)
    streams.push_back(small.OpenStreamFromMemory(wave.data(), wave.size(), FSOUND_LOOP_NORMAL));
  EXPECT_EQ(small.FSOUND_Stream_Play(FSOUND_FREE, streams[0]), 0);
  EXPECT_EQ(small.FSOUND_Stream_Play(FSOUND_FREE, streams[1]), 1);
  EXPECT_EQ(small.FSOUND_Stream_Play(FSOUND_FREE, streams[2]), -1);
  EXPECT_EQ(small.FSOUND_GetError(), 16);
  EXPECT_EQ(small.FSOUND_Stream_Play(FSOUND_FREE, streams[0]),
            0);  // a restart keeps its channel free for itself
  // Closing a playing stream gives its channel back, so the waiting third stream gets number 1;
  // the closed handle then fails with error 14.
  ASSERT_TRUE(small.FSOUND_Stream_Close(streams[1]));
  EXPECT_EQ(small.FSOUND_Stream_Play(FSOUND_FREE, streams[2]), 1);
  EXPECT_FALSE(small.FSOUND_Stream_Stop(streams[1]));
  EXPECT_EQ(small.FSOUND_GetError(), 14);
}

TEST_F(SoundLibraryTest, AFreedModuleIsSilentAndItsHandleRefused) {
  const Bytes mod = TinyMod();
  const FMUSIC_MODULE module = library.LoadSongFromMemory(mod.data(), mod.size());
  ASSERT_TRUE(library.FMUSIC_PlaySong(module));
  device.Pull(1000);
  // Freed while it plays: the handle is refused from here on, but the sound may still fade out, so
  // silence is expected only after the fade.
  ASSERT_TRUE(library.FMUSIC_FreeSong(module));
  const auto fade = static_cast<std::size_t>(device.Mixer().FadeFrames());
  EXPECT_EQ(Peak(device.Pull(1000).subspan(2 * fade)), 0);
  EXPECT_FALSE(library.FMUSIC_PlaySong(module));
  EXPECT_EQ(library.FSOUND_GetError(), 14);
  EXPECT_EQ(library.FMUSIC_GetType(module), 0);
}

TEST(ModuleTypeNumber, FollowsTheFormatNamedByLibopenmpt) {
  // Two names share number 4, and a name without a number of its own gives 0, the same value
  // FMUSIC_GetType returns for a freed module.
  const struct {
    const char* type;
    int number;
  } cases[] = {{"mod", 1}, {"s3m", 2}, {"xm", 3}, {"it", 4}, {"mptm", 4}, {"mid", 5}, {"669", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(ModuleTypeNumber(c.type), c.number) << c.type;
}

}  // namespace

namespace {

// A stream at one sample a second grows 22050-fold when resampled: it is
// decoded ahead within its buffer, never swelling to gigabytes.
TEST_F(SoundLibraryTest, AStreamThatWouldSwellWhenResampledKeepsToItsBuffer) {
  if (!kStreamsPlay) GTEST_SKIP() << "no streams in the page";
  // At one sample a second this lasts 100000 seconds, which at 22050 Hz would come to
  // 2,205,000,000 frames if it were decoded whole.
  const std::vector<std::int16_t> samples(100000, 1000);
  const FSOUND_STREAM slow = OpenStream(Wave16(1, 1, samples));
  ASSERT_NE(slow, 0u);
  const auto buffer = library.StreamBufferOf(slow).value();
  EXPECT_TRUE(buffer.decodedAhead);
  // Milliseconds turned into frames at the output rate; multiplying before dividing by 1000 keeps
  // the integer result from losing part seconds.
  EXPECT_LE(buffer.capacityFrames, static_cast<std::size_t>(kRate) * kStreamBufferMilliseconds / 1000);
  EXPECT_NE(OpenStream(Wave16(8000, 1, samples)), 0u);  // an ordinary low rate opens as ever
}

}  // namespace
