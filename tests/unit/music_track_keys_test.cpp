// The selection keys at each frame's tail: digits 1 to 7 (and Space for the
// first) choose the track; the library is called only when it changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/virtual_keys.h"
#include "tests/support/intro_harness.h"

namespace {

using Calls = std::vector<std::string>;

struct TrackKeys : ::testing::Test {
  IntroHarness h;
  // Start already loads all the music and plays the first track. Dropping those calls leaves only
  // what the keys cause.
  void SetUp() override {
    h.Start();
    h.sound.calls.clear();
  }
};

TEST_F(TrackKeys, AHeldKeyStartsItsTrackOnce) {
  h.input.Hold({kVkDigit3});
  h.Frames(5);
  // The first frame makes track 2 current, so the other four find nothing to change.
  EXPECT_EQ(h.sound.calls, (Calls{"FMUSIC_StopAllSongs()", "FMUSIC_PlaySong(3)"}));
  EXPECT_EQ(CurrentTrack, 2);
  h.input.ReleaseAll();
  h.Frames(1);
  h.input.Hold({kVkDigit3});  // pressed again while current: nothing
  h.Frames(1);
  EXPECT_EQ(h.sound.calls.size(), 2u);
}

TEST_F(TrackKeys, TheCurrentTracksKeyDoesNothing) {
  h.input.Hold({kVkDigit1});
  h.Frames(3);
  h.input.ReleaseAll();
  // Digit 1 and Space both choose track 0, which has been current since the start.
  h.input.Hold({kVkSpace});
  h.Frames(3);
  EXPECT_TRUE(h.sound.calls.empty());
}

TEST_F(TrackKeys, TwoHeldKeysStartBothTracksInEveryFrameLowerFirst) {
  h.input.Hold({kVkDigit5, kVkDigit3});
  h.Frames(2);
  // Keys are tested in ascending order, not in the order held. Digit 3 makes track 2 current, so
  // digit 5 differs and makes it 4; in the next frame digit 3 differs again, and both restart.
  const Calls oneFrame = {"FMUSIC_StopAllSongs()", "FMUSIC_PlaySong(3)", "FMUSIC_StopAllSongs()",
                          "FMUSIC_PlaySong(5)"};
  Calls twoFrames = oneFrame;
  twoFrames.insert(twoFrames.end(), oneFrame.begin(), oneFrame.end());
  EXPECT_EQ(h.sound.calls, twoFrames);
  EXPECT_EQ(CurrentTrack, 4);
}

TEST_F(TrackKeys, AnEmptySlotGivesSilenceAndNoBox) {
  // The choice still moves to the emptied slot: the old track is stopped and nothing takes its
  // place.
  h.form->TrackSlot[2] = TTrackSlot{};
  h.input.Hold({kVkDigit3});
  h.Frames(1);
  EXPECT_EQ(h.sound.calls, (Calls{"FMUSIC_StopAllSongs()"}));
  EXPECT_EQ(CurrentTrack, 2);
  EXPECT_TRUE(h.boxes.boxes.empty());
}

TEST_F(TrackKeys, KeysAreIgnoredWhileTheWindowIsInTheBackground) {
  // The key counts as held, so only the missing focus can keep the track from changing.
  h.input.focus = false;
  h.input.Hold({kVkDigit3});
  h.Frames(2);
  EXPECT_TRUE(h.sound.calls.empty());
  EXPECT_EQ(CurrentTrack, 0);
}

}  // namespace
