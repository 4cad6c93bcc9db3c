// The intro as a recording plays it, the run the recorder and the frame
// renderer share: frames on a clock of 60 a second, each with its share of
// the mix, the autopilot steering, and two runs the same bit for bit, so
// the renderer's frames are what the recorder hands its encoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/offscreen_intro.h"
#include "intro/session_inside.h"
#include "platform/drivers/offscreen/block_text.h"

namespace {

// The modules are opened from the current folder, as by the program.
class InModulesFolder {
 public:
  InModulesFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(std::filesystem::path(INTRO_SOURCE_DIR) / "music" / "modules");
  }
  ~InModulesFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

std::uint64_t Fnv1a(std::uint64_t hash, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211u;
  return hash;
}

struct Played {
  std::vector<std::uint64_t> pictures, sounds;  // one digest per frame
  std::vector<std::int32_t> seconds;            // the scene clock after each frame
  std::size_t samplesPerFrame = 0;
  bool heard = false;  // any sample not silent
};

Played Play(int frames, const OffscreenIntroSettings& settings = {}) {
  InModulesFolder modules;
  BlockTextRenderer text;
  OffscreenIntro intro(text, settings);
  Played run;
  for (int i = 0; i < frames; ++i) {
    const std::optional<IntroFrame> frame = intro.NextFrame();
    if (!frame) break;
    std::uint64_t picture = 14695981039346656037u;
    const Surface& s = frame->picture;
    for (int y = 0; y < s.height; ++y) {
      picture = Fnv1a(picture, s.pixels + static_cast<std::ptrdiff_t>(y) * s.pitch,
                      static_cast<std::size_t>(s.width) * BytesPerPixel(s.format));
    }
    run.pictures.push_back(picture);
    run.sounds.push_back(Fnv1a(14695981039346656037u, frame->sound.data(), frame->sound.size_bytes()));
    run.samplesPerFrame = frame->sound.size();
    for (const std::int16_t sample : frame->sound) run.heard = run.heard || sample != 0;
    run.seconds.push_back(InsideOf(intro.Session()).form->SceneSeconds);
  }
  intro.Finish();
  return run;
}

TEST(OffscreenRun, TwoRunsDrawAndMixTheSameFramesBitForBit) {
  const Played first = Play(150), second = Play(150);
  ASSERT_EQ(first.pictures.size(), 150u);
  EXPECT_EQ(first.pictures, second.pictures);
  EXPECT_EQ(first.sounds, second.sounds);
  EXPECT_TRUE(first.heard) << "the first track was not heard";
}

TEST(OffscreenRun, EachFrameIsOneRefreshOfASixtyHertzDisplayWithItsSound) {
  const Played run = Play(121);
  ASSERT_EQ(run.seconds.size(), 121u);
  EXPECT_EQ(run.samplesPerFrame, 2u * 800);  // 48 kHz stereo over 60 frames a second
  // The one-second timer ticks after every 60 frames, before the next one.
  EXPECT_EQ(run.seconds[59], 0);
  EXPECT_EQ(run.seconds[60], 1);
  EXPECT_EQ(run.seconds[120], 2);
}

TEST(OffscreenRun, ATrackOtherThanTheFirstIsChosenByItsKeyInTheFirstFrame) {
  OffscreenIntroSettings settings;
  settings.track = 3;
  Play(1, settings);
  EXPECT_EQ(CurrentTrack, 2);
}

}  // namespace
