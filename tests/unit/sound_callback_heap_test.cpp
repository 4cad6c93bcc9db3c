// The audio callback neither allocates nor frees: a voice that ends there, a
// stop's fading tail running out, a module and a stream decoded ahead all mix
// without a call to the heap, and whatever ended is let go on the main thread.
// This file counts the heap calls of the thread that mixes; it replaces the
// global operator new and delete for the whole test program to do so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/drivers/sound/device_sound_library.h"
#include "platform/drivers/sound/stream_reader.h"
#include "platform/engine/audio_mixer.h"
#include "platform/engine/pcm_clip.h"
#include "tests/support/memory_audio.h"
#include "tests/support/sound_files.h"

namespace {
thread_local bool tCounting = false;
thread_local int tHeapCalls = 0;
}  // namespace

// Every plain form is replaced, so that whatever one form allocates another
// frees the same way (a sanitizer's own forms would not match ours). None is
// inlined: a checker that puts its own forms in place (valgrind) then sees
// each call, never a bare free() of what its new gave.
namespace {
void* CountedAlloc(std::size_t size) noexcept {
  if (tCounting) ++tHeapCalls;
  return std::malloc(size == 0 ? 1 : size);
}
void CountedFree(void* p) noexcept {
  if (p != nullptr && tCounting) ++tHeapCalls;
  std::free(p);
}
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { CountedFree(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { CountedFree(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace {

constexpr int kRate = 22050;

// Heap calls made on this thread while mixing `frames`.
int HeapCallsWhileMixing(AudioMixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(2 * frames);
  tHeapCalls = 0;
  tCounting = true;
  mixer.Mix(out.data(), frames);
  tCounting = false;
  return tHeapCalls;
}

// A voice of a few frames that says when it is destroyed.
class ShortVoice : public MixerVoice {
 public:
  explicit ShortVoice(bool& destroyed) : destroyed_(destroyed) {}
  ~ShortVoice() override { destroyed_ = true; }
  std::size_t Render(float* out, std::size_t frames) override {
    const std::size_t n = std::min(frames, left_);
    std::fill_n(out, 2 * n, 0.25f);
    left_ -= n;
    return n;
  }

 private:
  bool& destroyed_;
  std::size_t left_ = 100;
};

std::shared_ptr<PcmClip> Constant(float level, std::size_t frames) {
  auto clip = std::make_shared<PcmClip>();
  clip->rate = kRate;
  clip->channels = 1;
  clip->samples.assign(frames, level);
  return clip;
}

TEST(AudioCallbackHeap, AVoiceThatEndsAndAFadingTailAreLetGoOnTheMainThread) {
  AudioMixer mixer;
  mixer.SetRate(kRate);
  bool destroyed = false;
  mixer.Start(std::make_shared<ShortVoice>(destroyed), Fade::None);  // the mixer holds it alone
  auto stopped = std::make_shared<PcmVoice>(Constant(0.5f, 1000), true);
  mixer.Start(stopped, Fade::None);
  EXPECT_EQ(HeapCallsWhileMixing(mixer, 50), 0);
  mixer.Stop(*stopped, Fade::Short);  // leaves a tail that only the mixer holds
  EXPECT_EQ(HeapCallsWhileMixing(mixer, 1000), 0) << "the ending voice or the tail was freed while mixing";
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  EXPECT_FALSE(destroyed);
  mixer.ReleaseEnded();
  EXPECT_TRUE(destroyed);
}

TEST(AudioCallbackHeap, AModuleAndAStreamDecodedAheadMixWithoutTheHeap) {
  if (!kStreamsPlay) GTEST_SKIP() << "no streams in the page";
  ScopedTempDir dir;
  MemoryAudioDevice device;
  DeviceSoundLibrary library(device);
  ASSERT_TRUE(library.FSOUND_Init(kRate, 128, 0));
  const Bytes mod = TinyMod();
  const FMUSIC_MODULE module = library.LoadSongFromMemory(mod.data(), mod.size());
  ASSERT_TRUE(library.FMUSIC_PlaySong(module));
  WriteSilentWave16("long.wav", kRate, 2, 60 * kRate);
  const FSOUND_STREAM stream = library.FSOUND_Stream_OpenFile("long.wav", FSOUND_LOOP_NORMAL, 0);
  ASSERT_TRUE(library.StreamBufferOf(stream).value().decodedAhead);
  ASSERT_GE(library.FSOUND_Stream_Play(FSOUND_FREE, stream), 0);
  EXPECT_EQ(HeapCallsWhileMixing(device.Mixer(), 2048), 0);
  ASSERT_TRUE(library.FSOUND_Stream_Stop(stream));
  ASSERT_TRUE(library.FMUSIC_StopAllSongs());
  EXPECT_EQ(HeapCallsWhileMixing(device.Mixer(), 2048), 0) << "a tail was freed while mixing";
  EXPECT_EQ(device.Mixer().VoiceCount(), 0u);
}

}  // namespace
