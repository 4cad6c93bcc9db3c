// The music start-up, the start of a track and the release of all music, on
// a scriptable sound library: which calls, in which order, which boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/intro_harness.h"

namespace {

using Box = OffscreenMessageBoxes::Box;
using Calls = std::vector<std::string>;

// In track order: the tests pair entry i with slot i, and a module loaded from it has the handle i
// + 1.
const char* const kNames[] = {"qzmus1.xm", "qzmus2.xm", "qzmus3.xm", "qzmus4.xm",
                              "qzmus5.xm", "qzmus6.xm", "qzmus7.xm"};

// No window events: RunProgram builds the window and returns once it ends.
struct NoEvents : EventSource {
  // No event comes and the clock stands still at 0, so a run with this source returns only when
  // start-up itself terminates the application.
  bool Poll(AppEvent&) override { return false; }
  void Wait(int) override {}
  std::uint64_t NowMs() override { return 0; }
};

TEST(StartMusic, SetsUpLoadsEveryTrackAndStartsTheFirst) {
  IntroHarness h;
  h.Create();
  Calls expected = {"FSOUND_GetVersion()", "FSOUND_SetOutput(1)",    "FSOUND_SetDriver(0)",
                    "FSOUND_SetMixer(4)",  "FSOUND_SetHWND(window)", "FSOUND_Init(22050, 128, 0)"};
  // Each file is finished before the next is opened: load, full volume, type query. The modules'
  // types here are not among those that get a pan separation, so no such call comes in between.
  for (int i = 0; i < 7; ++i) {
    const std::string handle = std::to_string(i + 1);
    expected.push_back(std::string("FMUSIC_LoadSong(") + kNames[i] + ")");
    expected.push_back("FMUSIC_SetMasterVolume(" + handle + ", 255)");
    expected.push_back("FMUSIC_GetType(" + handle + ")");
  }
  // Playback waits until all seven tracks are loaded, and only the first one starts.
  expected.push_back("FMUSIC_PlaySong(1)");
  EXPECT_EQ(h.sound.calls, expected);
  EXPECT_TRUE(h.boxes.boxes.empty());
  EXPECT_EQ(CurrentTrack, 0);
  EXPECT_TRUE(h.form->TrackSlot[0].Playing);
  EXPECT_FALSE(h.form->TrackSlot[1].Playing);
  EXPECT_EQ(h.form->TrackSlot[6].ModuleHandle, 7u);
  // A slot that no track was loaded into has -1 as its channel, the same value that a failed
  // stream start leaves behind.
  EXPECT_EQ(h.form->TrackSlot[511].Channel, -1);
}

TEST(StartMusic, VersionTestAcceptsFromThreeSixtyOne) {
  struct Case {
    float version;
    bool passes;
    const char* text;
  };
  // As a float, 3.61f lies slightly below the double 3.61, so the check must compare at float
  // precision or the lowest accepted version would be refused. The message gives two decimals, so
  // 3.0 reads as 3.00.
  const Case cases[] = {
      {3.60f, false, "API version 3.61 is newer than DLL version 3.60"},
      {3.0f, false, "API version 3.61 is newer than DLL version 3.00"},
      {3.61f, true, ""},
      {3.75f, true, ""},
  };
  for (const auto& c : cases) {
    IntroHarness h;
    h.sound.version = c.version;
    h.Create();
    EXPECT_EQ(h.App().Terminated(), !c.passes) << c.version;
    if (c.passes) {
      EXPECT_TRUE(h.boxes.boxes.empty()) << c.version;
    } else {
      EXPECT_EQ(h.boxes.boxes, (std::vector<Box>{{"Version mismatch", c.text}}));
      EXPECT_EQ(h.sound.calls, (Calls{"FSOUND_GetVersion()"}));  // nothing else is asked of the library
      EXPECT_EQ(h.form->Score, 0);
    }
  }
}

TEST(StartMusic, AFailingSetUpStepShowsItsBoxThenTheExceptionAndEndsTheProgram) {
  const char* const steps[] = {"FSOUND_SetOutput", "FSOUND_SetDriver", "FSOUND_SetMixer", "FSOUND_SetHWND"};
  // Each failure gives two boxes: first the step's own with the library's error text, then the
  // exception's with the step's name. With index 2 failing, five calls are logged: the version
  // query, three steps and one more.
  for (int failing = 0; failing < 4; ++failing) {
    IntroHarness h;
    h.sound.stepResults[steps[failing]] = false;
    h.sound.error = 3;
    NoEvents events;
    EXPECT_EQ(RunProgram(h.Drivers(events)), 0);
    EXPECT_EQ(h.boxes.boxes,
              (std::vector<Box>{{"Initialization", "Error initializing output device"},
                                {kApplicationTitle, std::string(steps[failing]) + " failed."}}))
        << steps[failing];
    // The later steps do not run.
    EXPECT_EQ(h.sound.calls.size(), static_cast<std::size_t>(failing + 3)) << steps[failing];
    EXPECT_TRUE(h.sound.CallsNamed("FSOUND_Init").empty());
    EXPECT_TRUE(h.window.shown == false);
  }
}

TEST(StartMusic, AFailingInitShowsItsBoxAndEndsTheProgram) {
  IntroHarness h;
  h.sound.stepResults["FSOUND_Init"] = false;
  h.sound.error = 3;
  h.Create();
  // Unlike the four steps before it, a failing FSOUND_Init raises no exception. Create returns
  // normally, one box is titled with the call's name, and the application is marked as terminated
  // before any track is loaded.
  EXPECT_TRUE(h.App().Terminated());
  EXPECT_EQ(h.boxes.boxes, (std::vector<Box>{{"FSOUND_Init", "Error initializing output device"}}));
  EXPECT_TRUE(h.sound.CallsNamed("FMUSIC_LoadSong").empty());
}

TEST(StartMusic, AllSevenFilesMissingGiveSevenLoadErrorsInTrackOrder) {
  IntroHarness h;
  h.sound.RemoveAllFiles();
  h.Create();
  // Every file is tried twice, yet a track gives only one box, after its second attempt has failed
  // too. Missing music does not end the program.
  EXPECT_EQ(h.boxes.boxes, std::vector<Box>(7, Box{"Load error", "File not found"}));
  EXPECT_FALSE(h.App().Terminated());
  Calls opens;
  for (const char* name : kNames) {
    opens.push_back(std::string("FMUSIC_LoadSong(") + name + ")");
    opens.push_back(std::string("FSOUND_Stream_OpenFile(") + name + ", 306, 0)");
  }
  Calls loads;
  // Keeps only the two kinds of open call, so that the comparison is about their order: module
  // first, then stream for the same name, then the next track.
  for (const auto& call : h.sound.calls) {
    if (call.rfind("FMUSIC_LoadSong", 0) == 0 || call.rfind("FSOUND_Stream_OpenFile", 0) == 0)
      loads.push_back(call);
  }
  EXPECT_EQ(loads, opens);
  // The first slot is empty, so nothing is started and no box about playing joins the seven.
  EXPECT_TRUE(h.sound.CallsNamed("FMUSIC_PlaySong").empty());
  EXPECT_TRUE(h.sound.CallsNamed("FSOUND_Stream_Play").empty());
}

TEST(StartMusic, TheLoadErrorShowsTheStreamOpensError) {
  IntroHarness h;
  h.sound.files["qzmus4.xm"] = {0, 0, 0, 11};  // no module; the stream open fails loading
  h.Create();
  EXPECT_EQ(h.boxes.boxes, (std::vector<Box>{{"Load error", "Error loading file"}}));
  // Both handles stay 0 when neither open succeeds; that is how an empty slot is told from a
  // loaded one.
  EXPECT_EQ(h.form->TrackSlot[3].ModuleHandle, 0u);
  EXPECT_EQ(h.form->TrackSlot[3].StreamHandle, 0u);
}

TEST(StartMusic, OnlyModAndS3mModulesGetThePanSeparation) {
  const struct {
    int type;
    bool separated;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {5, false}};
  // Only the first file's type varies. The other six get no separation by default, so any call
  // seen here must carry handle 1.
  for (const auto& c : cases) {
    IntroHarness h;
    h.sound.files["qzmus1.xm"].type = c.type;
    h.Create();
    const Calls expected = c.separated ? Calls{"FMUSIC_SetPanSeperation(1, 0.15)"} : Calls{};
    EXPECT_EQ(h.sound.CallsNamed("FMUSIC_SetPanSeperation"), expected) << "type " << c.type;
  }
}

TEST(StartMusic, AFileThatIsNoModuleStartsAsAStreamWithFullStereoAndVolume) {
  IntroHarness h;
  // There is no module handle, so the loader falls back to the stream, whose handle 77 comes back
  // in the play call and in the slot.
  h.sound.files["qzmus1.xm"] = {0, 0, 77, 10};
  h.sound.nextChannel = 5;
  h.Create();
  EXPECT_EQ(h.sound.CallsNamed("FSOUND_Stream_OpenFile"),
            (Calls{"FSOUND_Stream_OpenFile(qzmus1.xm, 306, 0)"}));
  // The -1 asks the library for any free channel. The channel it returns, 5 here, is the one that
  // pan and volume must be set on, and the one the slot remembers.
  EXPECT_EQ(h.sound.CallsNamed("FSOUND_Stream_Play"), (Calls{"FSOUND_Stream_Play(-1, 77)"}));
  // CallsNamed matches by the beginning of the name, so the four set-up steps are listed before
  // the two channel calls.
  EXPECT_EQ(h.sound.CallsNamed("FSOUND_Set"),
            (Calls{"FSOUND_SetOutput(1)", "FSOUND_SetDriver(0)", "FSOUND_SetMixer(4)",
                   "FSOUND_SetHWND(window)", "FSOUND_SetPan(5, -1)", "FSOUND_SetVolume(5, 255)"}));
  EXPECT_TRUE(h.sound.CallsNamed("FMUSIC_PlaySong").empty());
  const TTrackSlot& slot = h.form->TrackSlot[0];
  EXPECT_EQ(slot.StreamHandle, 77u);
  EXPECT_EQ(slot.Channel, 5);
  EXPECT_TRUE(slot.Playing);
  EXPECT_TRUE(h.boxes.boxes.empty());
}

TEST(StartMusic, StartFailuresShowTheirBoxAndTheIntroGoesOn) {
  {
    IntroHarness h;
    // A module start reports failure by its result; the slot must then not be marked as playing.
    h.sound.playSongResult = false;
    h.sound.error = 5;
    h.Create();
    EXPECT_EQ(h.boxes.boxes, (std::vector<Box>{{"Play song", "Playing the sound failed"}}));
    EXPECT_FALSE(h.form->TrackSlot[0].Playing);
    EXPECT_FALSE(h.App().Terminated());
  }
  {
    IntroHarness h;
    h.sound.files["qzmus1.xm"] = {0, 0, 77, 10};
    // A stream start reports failure by the channel -1, and there is then no channel to set pan or
    // volume on.
    h.sound.nextChannel = -1;
    h.sound.error = 16;
    h.Create();
    EXPECT_EQ(h.boxes.boxes, (std::vector<Box>{{"Play stream", "Failed to allocate a new channel"}}));
    EXPECT_FALSE(h.form->TrackSlot[0].Playing);
    EXPECT_EQ(h.form->TrackSlot[0].Channel, -1);
    EXPECT_TRUE(h.sound.CallsNamed("FSOUND_SetPan").empty());
    EXPECT_FALSE(h.App().Terminated());
  }
}

TEST(StartMusic, DoesNotRunWhenTheSetupDialogIsCancelled) {
  IntroHarness h;
  h.setup.result = mrCancel;
  h.Create();
  // The log is empty altogether: not even the version is asked for after a cancel.
  EXPECT_TRUE(h.sound.calls.empty());
}

TEST(Playmuz, StopsAllModulesThenStartsTheCurrentTrack) {
  IntroHarness h;
  h.Create();
  h.sound.calls.clear();
  // playmuz takes no argument and reads this global, so it has to be set before the call. Index 4
  // is the module with handle 5.
  CurrentTrack = 4;
  h.form->playmuz();
  EXPECT_EQ(h.sound.calls, (Calls{"FMUSIC_StopAllSongs()", "FMUSIC_PlaySong(5)"}));
}

TEST(Playmuz, StopsAStreamThatPlaysAndRestartsAStreamFromItsBeginning) {
  IntroHarness h;
  h.sound.files["qzmus1.xm"] = {0, 0, 77, 10};
  h.sound.nextChannel = 2;
  h.Create();
  h.sound.calls.clear();
  CurrentTrack = 1;
  h.form->playmuz();
  // One call stops all modules, but a stream has to be stopped by its own handle. That happens for
  // the slot marked as playing, and the mark is then cleared.
  EXPECT_EQ(h.sound.calls, (Calls{"FMUSIC_StopAllSongs()", "FSOUND_Stream_Stop(77)", "FMUSIC_PlaySong(2)"}));
  EXPECT_FALSE(h.form->TrackSlot[0].Playing);
  h.sound.calls.clear();
  CurrentTrack = 0;
  h.form->playmuz();
  // Stream 77 is no longer marked as playing, so no second stop is sent. It is played again
  // through the handle kept in its slot, without opening the file anew, and pan and volume are set
  // again for the new start.
  EXPECT_EQ(h.sound.calls, (Calls{"FMUSIC_StopAllSongs()", "FSOUND_Stream_Play(-1, 77)",
                                  "FSOUND_SetPan(2, -1)", "FSOUND_SetVolume(2, 255)"}));
}

TEST(Playmuz, InTheEmptyStateOnlyStopsTheModules) {
  IntroHarness h;
  h.setup.result = mrCancel;  // no start-up: every slot stays empty
  h.Create();
  // -1 selects no track, while 0 and 6 select empty slots at both ends of the track list. All
  // three must end quietly after the stop.
  for (int track : {-1, 0, 6}) {
    h.sound.calls.clear();
    CurrentTrack = track;
    h.form->playmuz();
    EXPECT_EQ(h.sound.calls, (Calls{"FMUSIC_StopAllSongs()"})) << track;
  }
  EXPECT_TRUE(h.boxes.boxes.empty());
}

TEST(FormClose, StopsAllModulesAndFreesEveryModuleAndStream) {
  IntroHarness h;
  h.sound.files["qzmus3.xm"] = {0, 0, 77, 10};
  h.Start();
  h.sound.calls.clear();
  h.form->Close();
  // Slots are released in track order. The third holds a stream, so no FMUSIC_FreeSong(3) appears;
  // the stream is stopped before it is closed, although only the first track was ever started.
  EXPECT_EQ(h.sound.calls, (Calls{"FMUSIC_StopAllSongs()", "FMUSIC_FreeSong(1)", "FMUSIC_FreeSong(2)",
                                  "FSOUND_Stream_Stop(77)", "FSOUND_Stream_Close(77)", "FMUSIC_FreeSong(4)",
                                  "FMUSIC_FreeSong(5)", "FMUSIC_FreeSong(6)", "FMUSIC_FreeSong(7)"}));
  EXPECT_EQ(h.form->TrackSlot[0].ModuleHandle, 1u);  // the slots are not cleared
  EXPECT_TRUE(h.App().Terminated());
}

}  // namespace
