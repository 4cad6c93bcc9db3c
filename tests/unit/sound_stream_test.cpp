// Streams decoded ahead of the mixer: a long file holds only a bounded
// buffer, loops without a seam, starts from its beginning every time and
// ends in silence when its file is cut under it. The real library on the
// in-memory device; the pulls wait for the stream's worker, so what is heard
// never depends on the machine's speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/drivers/sound/device_sound_library.h"
#include "platform/drivers/sound/file_bytes.h"
#include "platform/drivers/sound/stream_reader.h"
#include "platform/drivers/sound/stream_voice.h"
#include "tests/support/memory_audio.h"
#include "tests/support/sound_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr std::size_t kBufferFrames = kRate * kStreamBufferMilliseconds / 1000;
constexpr unsigned kLoopedMode = FSOUND_LOOP_NORMAL | FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED;
constexpr std::size_t kPieceFrames = 512;  // one callback's worth
// A liveness bound, not a measurement: the worker has this long to decode a piece.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr std::size_t kWaveHeaderBytes = 44;

std::vector<std::int16_t> Sine(int rate, int channels, std::size_t frames) {
  std::vector<std::int16_t> samples;
  for (std::size_t f = 0; f < frames; ++f) {
    const auto v = static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * 441.5 * f / rate));
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<std::int16_t>(c == 0 ? v : -v));
  }
  return samples;
}

struct SoundStream : ::testing::Test {
  ScopedTempDir dir;
  MemoryAudioDevice device;
  DeviceSoundLibrary library{device};
  void SetUp() override {
    if (!kStreamsPlay) GTEST_SKIP() << "no streams in the page";
    ASSERT_TRUE(library.FSOUND_Init(kRate, 128, 0));
  }

  DeviceSoundLibrary::StreamBuffer Buffer(FSOUND_STREAM stream) {
    return library.StreamBufferOf(stream).value();
  }

  FSOUND_STREAM OpenFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    WriteFile(path, bytes);
    return library.FSOUND_Stream_OpenFile(path.string().c_str(), kLoopedMode, 0);
  }

  // Pulls `frames`, a piece at a time, each once the worker has it ready
  // or has nothing more to give; `until` ends it early.
  std::vector<std::int16_t> Pull(
      FSOUND_STREAM stream, std::size_t frames, const std::function<bool()>& until = [] { return false; }) {
    std::vector<std::int16_t> out;
    while (frames > 0 && !until()) {
      const std::size_t n = std::min(frames, kPieceFrames);
      const auto deadline = std::chrono::steady_clock::now() + kPatience;
      for (;;) {
        const auto buffer = Buffer(stream);
        if (buffer.bufferedFrames >= n || buffer.decodingDone) break;
        if (std::chrono::steady_clock::now() > deadline) {
          ADD_FAILURE() << "the stream's worker did not decode " << n << " frames ahead";
          return out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      const auto got = device.Pull(n);
      out.insert(out.end(), got.begin(), got.end());
      frames -= n;
    }
    return out;
  }
};

TEST_F(SoundStream, AFileLongerThanTheBufferIsDecodedAheadWithinIt) {
  const struct {
    const char* what;
    int rate;
    int channels;
    std::uint64_t frames;
    bool decodedAhead;
  } cases[] = {
      {"a tenth of a second: held whole", kRate, 1, kRate / 10, false},
      {"ten minutes at 44.1 kHz stereo", 44100, 2, 10ull * 60 * 44100, true},
      {"just under 2 GiB", kRate, 1, (kMaxStreamFileBytes - kWaveHeaderBytes) / 2, true},
  };
  for (const auto& c : cases) {
    WriteSilentWave16("long.wav", c.rate, c.channels, c.frames);
    const FSOUND_STREAM stream = library.FSOUND_Stream_OpenFile("long.wav", kLoopedMode, 0);
    ASSERT_NE(stream, 0u) << c.what << ": error " << library.FSOUND_GetError();
    const auto opened = Buffer(stream);
    EXPECT_EQ(opened.decodedAhead, c.decodedAhead) << c.what;
    EXPECT_LE(opened.capacityFrames, kBufferFrames) << c.what;
    ASSERT_GE(library.FSOUND_Stream_Play(FSOUND_FREE, stream), 0) << c.what;
    Pull(stream, 2 * kBufferFrames);
    EXPECT_EQ(Buffer(stream).capacityFrames, opened.capacityFrames) << c.what;
    EXPECT_EQ(device.Mixer().VoiceCount(), 1u) << c.what << ": still playing";
    EXPECT_TRUE(library.FSOUND_Stream_Close(stream)) << c.what;
    device.Pull(kPieceFrames);  // the fade-out
  }
}

TEST_F(SoundStream, ALoopJoinsTheEndToTheStartWithoutASeam) {
  for (const int rate : {kRate, 44100, 11025}) {
    // One and a half seconds: longer than the buffer.
    const std::size_t frames = static_cast<std::size_t>(rate) * 3 / 2;
    const std::vector<std::int16_t> samples = Sine(rate, 2, frames);
    const FSOUND_STREAM stream = OpenFile("loop.wav", Wave16(rate, 2, samples));
    ASSERT_NE(stream, 0u) << rate;
    ASSERT_TRUE(Buffer(stream).decodedAhead) << rate;
    ASSERT_GE(library.FSOUND_Stream_Play(FSOUND_FREE, stream), 0);
    const std::size_t pass = frames * kRate / static_cast<std::size_t>(rate);  // output frames per loop
    constexpr std::size_t kCompared = 4000;
    const std::vector<std::int16_t> out = Pull(stream, pass + kCompared);
    ASSERT_EQ(out.size(), 2 * (pass + kCompared)) << rate;
    const auto fade = static_cast<std::size_t>(device.Mixer().FadeFrames());
    int differing = 0;
    for (std::size_t s = 2 * fade; s < 2 * kCompared; ++s) differing += out[2 * pass + s] != out[s];
    EXPECT_EQ(differing, 0) << rate << " Hz: the second time round differs from the first";
    if (rate == kRate) {
      int largest = 0;  // from the file, through floats and back
      for (std::size_t s = 2 * fade; s < 2 * pass; ++s)
        largest = std::max(largest, std::abs(out[s] - samples[s]));
      EXPECT_LE(largest, 2);
    }
    ASSERT_TRUE(library.FSOUND_Stream_Close(stream));
    device.Pull(kPieceFrames);
  }
}

TEST_F(SoundStream, EveryPlayStartsFromTheBeginning) {
  const std::size_t frames = 2 * kBufferFrames;
  std::vector<std::int16_t> saw(frames);
  for (std::size_t f = 0; f < frames; ++f) saw[f] = static_cast<std::int16_t>(f % 4000 * 5);
  const FSOUND_STREAM stream = OpenFile("saw.wav", Wave16(kRate, 1, saw));
  ASSERT_TRUE(Buffer(stream).decodedAhead);
  const auto fade = static_cast<std::size_t>(device.Mixer().FadeFrames());
  for (int play = 0; play < 3; ++play) {
    ASSERT_GE(library.FSOUND_Stream_Play(FSOUND_FREE, stream), 0);
    const auto out = Pull(stream, fade + 20);
    EXPECT_NEAR(out[2 * (fade + 10)], saw[fade + 10], 2) << "play " << play;
    Pull(stream, kBufferFrames / 2);  // the worker is well into the file
    if (play == 1) library.FSOUND_Stream_Stop(stream);
  }
  EXPECT_TRUE(library.FSOUND_Stream_Close(stream));  // the worker joined wherever it was
}

TEST_F(SoundStream, AFileCutWhilePlayingEndsInSilence) {
  constexpr std::int16_t kLevel = 12000;
  const std::vector<std::int16_t> tone(4 * static_cast<std::size_t>(kRate), kLevel);
  const FSOUND_STREAM stream = OpenFile("cut.wav", Wave16(kRate, 1, tone));
  ASSERT_TRUE(Buffer(stream).decodedAhead);
  ASSERT_GE(library.FSOUND_Stream_Play(FSOUND_FREE, stream), 0);
  std::vector<std::int16_t> out = Pull(stream, kRate / 4);
  // The worker is at most a buffer ahead, short of the cut at two seconds.
  constexpr std::size_t kKept = 2 * kRate;
  fs::resize_file("cut.wav", kWaveHeaderBytes + 2 * kKept);
  const auto more = Pull(stream, 10 * kRate, [&] { return device.Mixer().VoiceCount() == 0; });
  out.insert(out.end(), more.begin(), more.end());
  ASSERT_EQ(device.Mixer().VoiceCount(), 0u) << "the stream played on past its cut";
  EXPECT_TRUE(Buffer(stream).decodingDone);
  const auto sounding = std::count_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; }) / 2;
  EXPECT_LE(static_cast<std::size_t>(sounding), kKept) << "more sounded than the file kept";
  EXPECT_GT(static_cast<std::size_t>(sounding), kKept / 2);
  const auto after = device.Pull(kPieceFrames);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::int16_t s) { return s == 0; }));
  EXPECT_TRUE(library.FSOUND_Stream_Stop(stream));
  EXPECT_TRUE(library.FSOUND_Stream_Close(stream));
}

}  // namespace
