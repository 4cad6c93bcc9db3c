// Whatever sits under the seven music names, the start-up ends each bad one
// in a "Load error" box whose text tells why, and goes on: the real library,
// the real files.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "intro/main_form.h"
#include "music/fmod_error_text.h"
#include "music/music_player.h"
#include "platform/drivers/sound/device_sound_library.h"
#include "platform/drivers/sound/file_bytes.h"
#include "platform/drivers/sound/stream_reader.h"
#include "tests/support/intro_harness.h"
#include "tests/support/sound_files.h"

namespace fs = std::filesystem;

namespace {

using Box = OffscreenMessageBoxes::Box;

void RandomBytes(const fs::path& path) {
  std::mt19937 random(1);
  Bytes bytes(64 * 1024);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  WriteFile(path, bytes);
}

void TextFile(const fs::path& path) {
  std::ofstream(path) << "Happy birthday!\nThese are not the notes you are looking for.\n";
}

void Truncated(const fs::path& path) {
  Bytes mod = TinyMod();
  mod.resize(600);  // stops inside the sample headers
  WriteFile(path, mod);
}

// Sparse: above the limits without writing them. A module is loaded whole,
// so it has the lower limit; a stream is read as it plays.
void HugeModule(const fs::path& path) {
  WriteFile(path, TinyMod());
  fs::resize_file(path, kMaxSoundFileBytes + 1);
}

[[maybe_unused]] void HugeStream(const fs::path& path) {
  std::ofstream(path).close();
  fs::resize_file(path, kMaxStreamFileBytes + 1);
}

void CutXm(const fs::path& path, std::size_t keep) {
  Bytes xm = TinyXm();
  xm.resize(keep);
  WriteFile(path, xm);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
void SymlinkLoop(const fs::path& path) {
  const fs::path other = path.string() + ".other";
  fs::create_symlink(other, path);
  fs::create_symlink(path, other);
}

void Fifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }
#endif

struct BadInput {
  const char* what;
  std::function<void(const fs::path&)> make;
  const char* text;
};

const std::vector<BadInput>& BadInputs() {
  static const std::vector<BadInput> inputs = {
    {"missing", [](const fs::path&) {}, "File not found"},
    {"empty", [](const fs::path& p) { WriteFile(p, Bytes{}); }, "Unknown file format"},
    {"truncated module", Truncated, "Unknown file format"},
    {"random bytes", RandomBytes, "Unknown file format"},
    {"text", TextFile, "Unknown file format"},
    {"module above 64 MiB", HugeModule, "Not enough memory or resources"},
#ifndef __EMSCRIPTEN__  // no streams in the page
    {"stream above 2 GiB", HugeStream, "Not enough memory or resources"},
#endif
    {"wave without frames", [](const fs::path& p) { WriteFile(p, Wave16(22050, 1, {})); },
     kStreamsPlay ? "Error loading file" : "Unknown file format"},
    {"module cut before its samples' data", [](const fs::path& p) { CutXm(p, TinyXmFirstSampleAt()); },
     "Error loading file"},
    {"module cut after its song header", [](const fs::path& p) { CutXm(p, 61); }, "Error loading file"},
    {"directory", [](const fs::path& p) { fs::create_directory(p); }, "Error loading file"},
// Devices, pipes and links made without privileges: POSIX only, and not in
// a page, whose files are what it fetched.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    {"/dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "Error loading file"},
    {"/dev/urandom", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }, "Error loading file"},
    {"FIFO", Fifo, "Error loading file"},
    {"symlink loop", SymlinkLoop, "Error loading file"},
    {"dangling symlink", [](const fs::path& p) { fs::create_symlink("nowhere", p); }, "File not found"},
#endif
  };
  return inputs;
}

// The intro window on the in-memory backends but the real sound library.
struct RealMusic {
  HeadlessIntro h;
  TMainForm* form = nullptr;
  void Create() { form = &h.Create(); }
};

TEST(SoundBadInput, EveryKindOfBadFileEndsInALoadErrorAndLoadingGoesOn) {
  for (const BadInput& input : BadInputs()) {
    ScopedTempDir dir;
    for (const char* name : TrackFileNames) input.make(name);
    RealMusic music;
    music.Create();
    EXPECT_EQ(music.h.boxes.boxes, std::vector<Box>(kTrackCount, Box{"Load error", input.text}))
        << input.what;
    EXPECT_FALSE(music.h.App().Terminated()) << input.what;
    for (int track = 0; track < kTrackCount; ++track) {
      EXPECT_EQ(music.form->TrackSlot[static_cast<std::size_t>(track)].ModuleHandle, 0u) << input.what;
      EXPECT_EQ(music.form->TrackSlot[static_cast<std::size_t>(track)].StreamHandle, 0u) << input.what;
    }
  }
}

TEST(SoundBadInput, GoodTracksAmongBadOnesLoadAndTheFirstPlays) {
  if (!kStreamsPlay) GTEST_SKIP() << "no streams in the page";
  ScopedTempDir dir;
  const std::vector<std::int16_t> tone(2000, 8000);
  WriteFile("qzmus1.xm", TinyMod());
  WriteFile("qzmus2.xm", Wave16(22050, 1, tone));
  RandomBytes("qzmus3.xm");
#ifdef _WIN32
  fs::create_directory("qzmus4.xm");
#else
  fs::create_symlink("/dev/zero", "qzmus4.xm");
#endif
  RealMusic music;
  music.Create();
  EXPECT_EQ(music.h.boxes.boxes, (std::vector<Box>{{"Load error", "Unknown file format"},
                                                   {"Load error", "Error loading file"},
                                                   {"Load error", "File not found"},
                                                   {"Load error", "File not found"},
                                                   {"Load error", "File not found"}}));
  EXPECT_NE(music.form->TrackSlot[0].ModuleHandle, 0u);
  EXPECT_NE(music.form->TrackSlot[1].StreamHandle, 0u);
  EXPECT_TRUE(music.form->TrackSlot[0].Playing);
  const auto out = music.h.audio.Pull(22050);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 1000);

  CurrentTrack = 1;
  music.form->playmuz();
  EXPECT_TRUE(music.form->TrackSlot[1].Playing);
  music.h.audio.Pull(1000);
  EXPECT_EQ(music.h.audio.Mixer().VoiceCount(), 1u);  // the stream alone
  CurrentTrack = 3;
  music.form->playmuz();  // an empty slot: silence
  const auto silent =
      music.h.audio.Pull(1000).subspan(2 * static_cast<std::size_t>(music.h.audio.Mixer().FadeFrames()));
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](std::int16_t s) { return s == 0; }));
  music.form->Close();
  EXPECT_EQ(music.h.audio.Mixer().VoiceCount(), 0u);
}

// A module cut off at its end plays as far as it goes, which is most of it,
// as long as one of its samples kept some data; cut before any sample data
// nothing in it could sound, and it is refused as a broken file.
TEST(SoundCutOffModule, LoadsAndSoundsWhileASampleHasDataElseIsRefusedAsBroken) {
  const Bytes xm = TinyXm();
  std::ifstream in(std::string(INTRO_SOURCE_DIR) + "/music/modules/qzmus1.xm", std::ios::binary);
  const Bytes song{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(song.size(), 1000u);
  const std::size_t firstSample = TinyXmFirstSampleAt();
  const struct {
    const char* what;
    const Bytes& bytes;
    std::size_t keep;
    bool loads;
  } cases[] = {
      {"whole", xm, xm.size(), true},
      {"second sample half there", xm, xm.size() - kTinyXmSampleBytes / 2, true},
      {"second sample's data missing", xm, xm.size() - kTinyXmSampleBytes, true},
      {"first sample's first bytes alone", xm, firstSample + 8, true},
      {"cut where the first sample's data begins", xm, firstSample, false},
      {"cut in the first instrument's header", xm, firstSample - 100, false},
      {"song header alone", xm, 61, false},
      {"qzmus1.xm less its last 200 bytes", song, song.size() - 200, true},
      {"qzmus1.xm cut at half", song, song.size() / 2, true},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    WriteFile("qzmus1.xm", std::span(c.bytes).first(c.keep));
    MemoryAudioDevice device;
    DeviceSoundLibrary library(device);
    ASSERT_TRUE(library.FSOUND_Init(22050, 128, 0));
    const FMUSIC_MODULE module = library.FMUSIC_LoadSong("qzmus1.xm");
    if (c.loads) {
      ASSERT_NE(module, 0u) << c.what << ": " << FmodErrorText(library.FSOUND_GetError());
      ASSERT_TRUE(library.FMUSIC_PlaySong(module)) << c.what;
      const auto out = device.Pull(4 * 22050);
      EXPECT_GT(*std::max_element(out.begin(), out.end()), 1000) << c.what;
    } else {
      EXPECT_EQ(module, 0u) << c.what;
      // The player shows the error of the stream open that follows.
      EXPECT_EQ(library.FSOUND_Stream_OpenFile("qzmus1.xm", 306, 0), 0u) << c.what;
      EXPECT_STREQ(FmodErrorText(library.FSOUND_GetError()), "Error loading file") << c.what;
    }
  }
}

// Names are UTF-8 on every system: a folder or file with a Cyrillic name
// opens (on Windows through the wide-character API).
TEST(SoundBadInput, AFileWithACyrillicNameIsRead) {
  ScopedTempDir dir;
  const fs::path name(u8"мелодия.xm");
  WriteFile(name, TinyMod());
  const SoundFileBytes read = ReadSoundFile(reinterpret_cast<const char*>(u8"мелодия.xm"));
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.bytes.size(), TinyMod().size());
}

#ifdef _WIN32
// Device names are valid everywhere on Windows; they are refused unread.
TEST(SoundBadInput, WindowsDeviceNamesAreRefused) {
  for (const char* device : {"NUL", "\\\\.\\NUL"}) {
    EXPECT_EQ(ReadSoundFile(device).error, kSoundErrorLoadingFile) << device;
  }
}
#endif

}  // namespace
