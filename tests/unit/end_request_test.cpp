// A request to end the program (SIGTERM or SIGINT on the desktop) that comes
// while a start-up box is up: the box closes, the start-up goes no further,
// what it loaded is freed, and neither the window nor any music comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/intro_harness.h"
#include "tests/support/sound_files.h"

namespace {

using Box = RecordedBoxes::Box;
using Calls = std::vector<std::string>;

// The request comes inside box number `at` (counted from 1); never when 0.
void EndInBox(RecordedBoxes& boxes, std::size_t at) {
  boxes.whileShown = [&boxes, at](const Box&) {
    if (boxes.boxes.size() == at) boxes.endRequested = true;
  };
}

// What the window and the music did: shown or not, the songs and streams
// started, the songs freed and the streams closed.
struct Outcome {
  bool shown;
  Calls plays, frees;
  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend void PrintTo(const Outcome& o, std::ostream* out) {
    *out << (o.shown ? "shown" : "not shown") << "; plays:";
    for (const auto& c : o.plays) *out << ' ' << c;
    *out << "; frees:";
    for (const auto& c : o.frees) *out << ' ' << c;
  }
};

TEST(EndRequest, InAStartUpBoxEndsTheProgramBeforeTheWindowAndTheMusic) {
  const std::vector<const char*> all = {"qzmus1.xm", "qzmus2.xm", "qzmus3.xm", "qzmus4.xm",
                                        "qzmus5.xm", "qzmus6.xm", "qzmus7.xm"};
  const Box notFound{"Load error", "File not found"};
  const Calls allFreed = {"FMUSIC_FreeSong(1)", "FMUSIC_FreeSong(2)", "FMUSIC_FreeSong(3)",
                          "FMUSIC_FreeSong(4)", "FMUSIC_FreeSong(5)", "FMUSIC_FreeSong(6)",
                          "FMUSIC_FreeSong(7)"};
  struct Case {
    const char* what;
    std::vector<const char*> missing;
    bool firstIsStream, playFails;
    std::size_t endInBox;  // 0: no request
    std::vector<Box> boxes;
    Outcome outcome;
  };
  const Case cases[] = {
      {"every track missing, no request",
       all,
       false,
       false,
       0,
       std::vector<Box>(7, notFound),
       {true, {}, {}}},
      {"every track missing, a request in the first box", all, false, false, 1, {notFound}, {false, {}, {}}},
      {"tracks 4 and 6 missing, no request",
       {"qzmus4.xm", "qzmus6.xm"},
       false,
       false,
       0,
       {notFound, notFound},
       {true, {"FMUSIC_PlaySong(1)"}, {}}},
      {"tracks 4 and 6 missing, a request in the box for track 4",
       {"qzmus4.xm", "qzmus6.xm"},
       false,
       false,
       1,
       {notFound},
       {false, {}, {"FMUSIC_FreeSong(1)", "FMUSIC_FreeSong(2)", "FMUSIC_FreeSong(3)"}}},
      {"track 1 a stream, tracks 4 and 6 missing, a request in the box for track 6",
       {"qzmus4.xm", "qzmus6.xm"},
       true,
       false,
       2,
       {notFound, notFound},
       {false,
        {},
        {"FSOUND_Stream_Close(40)", "FMUSIC_FreeSong(2)", "FMUSIC_FreeSong(3)", "FMUSIC_FreeSong(5)"}}},
      {"track 1 cannot start, no request",
       {},
       false,
       true,
       0,
       {{"Play song", "Playing the sound failed"}},
       {true, {"FMUSIC_PlaySong(1)"}, {}}},
      {"track 1 cannot start, a request in its box",
       {},
       false,
       true,
       1,
       {{"Play song", "Playing the sound failed"}},
       {false, {"FMUSIC_PlaySong(1)"}, allFreed}},
  };
  for (const Case& c : cases) {
    IntroHarness h;
    for (const char* name : c.missing) h.sound.files.erase(name);
    if (c.firstIsStream) h.sound.files["qzmus1.xm"] = {0, 0, 40, 0};
    h.sound.playSongResult = !c.playFails;
    h.sound.error = 5;  // "Playing the sound failed"
    EndInBox(h.boxes, c.endInBox);
    h.Start();
    EXPECT_EQ(h.boxes.boxes, c.boxes) << c.what;
    EXPECT_EQ(h.session->Running(), c.endInBox == 0) << c.what;
    Calls plays = h.sound.CallsNamed("FMUSIC_PlaySong"), frees;
    for (const auto& call : h.sound.CallsNamed("FSOUND_Stream_Play")) plays.push_back(call);
    for (const auto& call : h.sound.calls) {
      if (call.starts_with("FMUSIC_FreeSong") || call.starts_with("FSOUND_Stream_Close"))
        frees.push_back(call);
    }
    EXPECT_EQ((Outcome{h.window.shown, plays, frees}), c.outcome) << c.what;
  }
}

// The same on the real sound library: the first track is a module, the
// second is missing; what the device mixes after the start-up is heard.
TEST(EndRequest, InAStartUpBoxLeavesTheDeviceSilent) {
  const struct {
    bool endInBox;
    bool shown, heard;
  } cases[] = {{false, true, true}, {true, false, false}};
  for (const auto& c : cases) {
    ScopedTempDir dir;
    WriteFile("qzmus1.xm", TinyMod());
    HeadlessIntro h;
    EndInBox(h.boxes, c.endInBox ? 1 : 0);
    h.Start();
    ASSERT_FALSE(h.boxes.boxes.empty()) << c.endInBox;
    EXPECT_EQ(h.boxes.boxes.front(), (Box{"Load error", "File not found"})) << c.endInBox;
    EXPECT_EQ(h.window.shown, c.shown) << c.endInBox;
    const auto out = h.audio.Pull(22050);
    const bool heard = std::any_of(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    EXPECT_EQ(heard, c.heard) << c.endInBox;
    EXPECT_EQ(h.audio.Mixer().VoiceCount(), c.endInBox ? 0u : 1u) << c.endInBox;
  }
}

}  // namespace
