// The mixer under the device: sums, fades, ends, and the resampling of clips.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/audio_mixer.h"
#include "platform/engine/pcm_clip.h"

namespace {

// A mono clip holding one value throughout, so one sample is one frame and an expected output is
// just level times gain.
std::shared_ptr<PcmClip> Constant(float level, std::size_t frames, int rate = 1000) {
  auto clip = std::make_shared<PcmClip>();
  clip->rate = rate;
  clip->channels = 1;
  clip->samples.assign(frames, level);
  return clip;
}

// The mixer writes interleaved stereo, two samples a frame: the left sample of frame f is out[2 *
// f], which is why the tests read even indexes.
std::vector<std::int16_t> Mix(AudioMixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(2 * frames);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixer, AMusicStartRampsUpOverTheFade) {
  AudioMixer mixer;
  mixer.SetRate(1000);  // five frames of fade
  ASSERT_EQ(mixer.FadeFrames(), 5);
  mixer.Start(std::make_shared<PcmVoice>(Constant(0.5f, 100), false), Fade::Short);
  const auto out = Mix(mixer, 7);
  const std::vector<std::int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10], out[12]};
  // Full level is 0.5 * 32767 = 16383.5, rounded to 16384. Frame n of the fade has gain n / 5, so
  // the first is silent and frame 1 gives 3276.7, rounded to 3277.
  EXPECT_EQ(left, (std::vector<std::int16_t>{0, 3277, 6553, 9830, 13107, 16384, 16384}));
}

TEST(AudioMixer, AStopLeavesAFadingTailAndFreesTheVoice) {
  AudioMixer mixer;
  mixer.SetRate(1000);
  auto voice = std::make_shared<PcmVoice>(Constant(0.5f, 100), true);
  mixer.Start(voice, Fade::None);
  Mix(mixer, 10);
  mixer.Stop(*voice, Fade::Short);
  EXPECT_FALSE(mixer.Contains(*voice));
  // Only the test's own pointer is left, so the tail mixed below cannot depend on the mixer still
  // holding the voice.
  EXPECT_EQ(voice.use_count(), 1);
  const auto out = Mix(mixer, 6);
  const std::vector<std::int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10]};
  // The tail starts one step down, at 4/5 of 16383.5, and reaches zero on its fifth frame.
  EXPECT_EQ(left, (std::vector<std::int16_t>{13107, 9830, 6553, 3277, 0, 0}));
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, AVoiceThatEndsIsDroppedAndTold) {
  AudioMixer mixer;
  auto voice = std::make_shared<PcmVoice>(Constant(0.25f, 3), false);
  voice->MarkPlaying();
  mixer.Start(voice, Fade::None);
  const auto out = Mix(mixer, 5);
  // Index 4 is the third and last frame of the clip, 0.25 * 32767 = 8191.75 rounded up; index 6 is
  // the first frame past its end.
  EXPECT_EQ(out[4], 8192);
  EXPECT_EQ(out[6], 0);
  EXPECT_FALSE(voice->Playing());
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, SumsAreHeldAtFullScale) {
  AudioMixer mixer;
  for (float level : {0.75f, 0.75f})
    mixer.Start(std::make_shared<PcmVoice>(Constant(level, 10), false), Fade::None);
  mixer.Start(std::make_shared<PcmVoice>(Constant(-1.0f, 10), false), Fade::None);
  // 0.75 + 0.75 - 1 is 0.5. Limiting after each voice would give 1 - 1 = 0, so only the finished
  // sum may be held.
  EXPECT_EQ(Mix(mixer, 1)[0], 16384);
  AudioMixer loud;
  for (int i = 0; i < 3; ++i) loud.Start(std::make_shared<PcmVoice>(Constant(-0.75f, 10), false), Fade::None);
  // -2.25 is held at -1, which scales to -32767 and not to -32768.
  EXPECT_EQ(Mix(loud, 1)[0], -32767);
}

TEST(ResampleLinear, InterpolatesBetweenNeighbours) {
  PcmClip clip{1000, 1, {0.0f, 1.0f, 0.0f}};
  // Six output frames fall at source positions 0, 0.5, 1, 1.5, 2 and 2.5; the last has no right
  // neighbour.
  EXPECT_EQ(ResampleLinear(clip, 2000).samples, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f}));
  // 3 * 500 / 1000 is 1.5 frames, cut down to one.
  EXPECT_EQ(ResampleLinear(clip, 500).samples, (std::vector<float>{0.0f}));
  PcmClip stereo{2000, 2, {0.0f, 1.0f, 1.0f, 0.0f}};
  EXPECT_EQ(ResampleLinear(stereo, 1000).samples, (std::vector<float>{0.0f, 1.0f}));
  EXPECT_TRUE(ResampleLinear(PcmClip{1000, 1, {}}, 2000).samples.empty());
}

}  // namespace
