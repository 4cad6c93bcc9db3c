// Waves on the shared device: decoded from their RIFF bytes, each play from
// its start, overlapping plays all sounding, nothing without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/components/dxsound.h"
#include "platform/engine/wave_riff.h"
#include "tests/support/intro_harness.h"
#include "tests/support/memory_audio.h"
#include "tests/support/sound_files.h"

namespace {

constexpr int kRate = 22050;
// Unsigned 8-bit samples rest at 128, so this is silence and not zero.
constexpr std::uint8_t kSilence8 = 128;

// A wave whose samples are all `level` above the midpoint, `frames` long.
Bytes Pulse(int level, int frames) {
  // A level of 64 is stored as 192 and plays at 64 / 128 = 0.5 of full scale. Levels above 127
  // would wrap in the byte.
  const std::vector<std::uint8_t> samples(static_cast<std::size_t>(frames),
                                          static_cast<std::uint8_t>(kSilence8 + level));
  return Wave8(kRate, samples);
}

// The order of the members matters: they are destroyed from last to first, so the wave list goes
// before the sound it was built on, and the sound before the device. The list owns the item that
// hit points to.
struct WaveList : ::testing::Test {
  MemoryAudioDevice device;
  std::unique_ptr<TDXSound> sound;
  std::unique_ptr<TDXWaveList> waves;
  TWaveCollectionItem* hit = nullptr;
  // Separate from construction so that a test can first change the device, as the one with
  // openSucceeds does.
  void Create(const Bytes& wave) {
    sound = std::make_unique<TDXSound>(device, 22050);
    waves = std::make_unique<TDXWaveList>(*sound);
    hit = &waves->Add();
    hit->Name = "Hit";
    hit->Wave = wave;
  }
  // Captured output has two interleaved channels and keeps growing over successive pulls, so frame
  // counts from the first pull of the test.
  int Left(std::size_t frame) const { return device.captured.at(2 * frame); }
};

// The plays start at frames 0, 100 and 200 and last 300 frames each. The probes at 50, 150 up to
// 550 therefore meet one, two, three, two, one and no sounding plays.
TEST_F(WaveList, OverlappingPlaysAllSoundEachFromItsStart) {
  Create(Pulse(64, 300));  // +0.5 full scale for 300 frames
  hit->PlayWave(false);
  device.Pull(100);
  hit->PlayWave(false);
  device.Pull(100);
  hit->PlayWave(false);
  device.Pull(400);
  EXPECT_EQ(hit->CopyCount(), 3);
  constexpr int kOne = 16384;  // one play's level in the output
  EXPECT_NEAR(Left(50), kOne, 1);
  EXPECT_NEAR(Left(150), 2 * kOne, 1);
  // Three times 16384 is 49152, beyond the 16-bit range, so the sum must be clamped and not wrap.
  EXPECT_EQ(Left(250), 32767);          // three summed, held at full scale
  EXPECT_NEAR(Left(350), 2 * kOne, 1);  // the first has ended after its 300 frames; none was cut short
  EXPECT_NEAR(Left(450), kOne, 1);
  EXPECT_EQ(Left(550), 0);
  EXPECT_EQ(hit->PlayingCount(), 0);
}

TEST_F(WaveList, AnIdleCopyIsReusedBeforeANewOneIsMade) {
  Create(Pulse(10, 100));
  // No audio is pulled between the first two plays, so the first is still sounding and the second
  // needs its own copy.
  hit->PlayWave(false);
  hit->PlayWave(false);
  device.Pull(200);  // both end
  hit->PlayWave(false);
  EXPECT_EQ(hit->CopyCount(), 2);
  EXPECT_EQ(hit->PlayingCount(), 1);
  // Ended plays must leave the mixer; only the third one still has a voice.
  EXPECT_EQ(device.Mixer().VoiceCount(), 1u);
}

TEST_F(WaveList, WithoutADeviceAPlayDoesNothing) {
  // Has to be set before Create, which builds the sound object on this device.
  device.openSucceeds = false;
  Create(Pulse(10, 100));
  EXPECT_FALSE(sound->Initialized());
  hit->PlayWave(false);
  EXPECT_EQ(hit->CopyCount(), 0);
  EXPECT_TRUE(device.Pull(100).empty());
}

TEST_F(WaveList, AWaveThatIsNoPcmRiffDoesNothing) {
  // Only the opening tag, without a size or any chunk. The play must end before a copy is made.
  Create(Bytes{'R', 'I', 'F', 'F'});
  hit->PlayWave(false);
  EXPECT_EQ(hit->CopyCount(), 0);
  EXPECT_EQ(device.Mixer().VoiceCount(), 0u);
}

TEST_F(WaveList, ALoopedWaveGoesOnAndALimitStopsFurtherCopies) {
  Create(Pulse(10, 50));
  hit->Looped = true;
  hit->MaxPlayingCount = 1;
  hit->PlayWave(false);
  hit->PlayWave(false);
  // Ten times the wave's 50 frames, so sound at the last frame shows that it loops. The second
  // play hits the limit of one and adds no copy.
  device.Pull(500);
  EXPECT_EQ(hit->CopyCount(), 1);
  EXPECT_EQ(hit->PlayingCount(), 1);
  EXPECT_GT(Left(499), 0);
}

TEST(WaveIntro, TheHitOfTheWindowSoundsOnTheSharedDevice) {
  IntroHarness h;
  h.Start();
  EXPECT_TRUE(h.form->DXSound1.Initialized());
  TWaveCollectionItem& hit = h.form->DXWaveList1.FindWave("hit");
  hit.PlayWave(false);
  hit.PlayWave(false);
  EXPECT_EQ(hit.PlayingCount(), 2);
  // At kRate a wave of 0.354 s has about 7,800 frames, fewer than the 11,025 pulled here, so both
  // plays run out.
  const auto out = h.audio.Pull(kRate / 2);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 1000);
  EXPECT_EQ(hit.PlayingCount(), 0);  // about 0.354 s long
}

struct RiffCase {
  const char* what;
  Bytes bytes;
  int rate, channels;
  std::vector<float> samples;  // empty with rate 0: rejected
};

TEST(WaveRiff, ReadsTheFormsTheWaveListCarries) {
  const std::vector<std::uint8_t> eight = {0, 128, 255};
  const std::vector<std::int16_t> sixteen = {-32768, 16384, 0, 32767};
  // Ten samples of 192, each 0.5. Dropping six bytes leaves the chunk size still claiming ten, and
  // the decoder must return the four that are there.
  Bytes truncated = Wave8(8000, std::vector<std::uint8_t>(10, 192));
  truncated.resize(truncated.size() - 6);
  Bytes noFormat = Wave8(8000, eight);
  // Byte 12 is the first letter of the first chunk's name, after the RIFF tag, the size and the
  // WAVE tag.
  noFormat[12] = 'j';  // the fmt chunk becomes an unknown one
  Bytes float32 = Wave8(8000, eight);
  // Byte 20 is the low byte of the format tag, straight after the 8-byte chunk header that starts
  // at 12.
  float32[20] = 3;  // IEEE float
  // In the odd data chunk one sample is followed by a padding byte, which must not turn up as a
  // second sample.
  const std::vector<RiffCase> cases = {
      {"8-bit mono", Wave8(22050, eight), 22050, 1, {-1.0f, 0.0f, 127 / 128.0f}},
      {"16-bit stereo", Wave16(44100, 2, sixteen), 44100, 2, {-1.0f, 0.5f, 0.0f, 32767 / 32768.0f}},
      {"odd data chunk", Wave8(8000, std::vector<std::uint8_t>{128}), 8000, 1, {0.0f}},
      {"data cut short", truncated, 8000, 1, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"no fmt chunk", noFormat, 0, 0, {}},
      {"not PCM", float32, 0, 0, {}},
      {"not RIFF", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 0}, 0, 0, {}},
      {"empty", Bytes{}, 0, 0, {}},
  };
  for (const auto& c : cases) {
    const auto clip = DecodeRiffWave(c.bytes);
    if (c.rate == 0) {
      EXPECT_FALSE(clip.has_value()) << c.what;
      continue;
    }
    // Stops the test here on an empty result, since the lines below dereference it.
    ASSERT_TRUE(clip.has_value()) << c.what;
    EXPECT_EQ(clip->rate, c.rate) << c.what;
    EXPECT_EQ(clip->channels, c.channels) << c.what;
    // Exact comparison of floats works because the samples are divided by 128 or 32768, powers of
    // two that bring in no rounding.
    EXPECT_EQ(clip->samples, c.samples) << c.what;
  }
}

}  // namespace
