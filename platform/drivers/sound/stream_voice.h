#pragma once
// A stream as the mixer plays it. One that fits its buffer is decoded whole
// when opened and plays from memory. A longer one keeps only that buffer, a
// bounded ring of frames at the mix rate that a worker thread decodes ahead
// into, wrapping to the first frame when it loops; so its length costs no
// memory and opening it decodes no more than the buffer holds. The mixer's
// side only copies frames: it never decodes, waits or allocates.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/drivers/sound/frame_ring.h"
#include "platform/drivers/sound/sound_bytes.h"
#include "platform/engine/audio_mixer.h"
#include "platform/engine/pcm_clip.h"

class StreamDecoder;

// What a stream holds decoded at most: enough to ride out a busy machine,
// small beside any file (176 KiB at 22050 Hz).
inline constexpr int kStreamBufferMilliseconds = 1000;

class StreamVoice final : public MixerVoice {
 public:
  struct Opened {
    std::shared_ptr<StreamVoice> voice;
    int error = 0;  // the sound library's code when `voice` is empty
  };
  // Refuses what libsndfile cannot read and files without a single frame.
  static Opened Open(std::unique_ptr<SoundBytes> bytes, int mixRate, bool looped);
  ~StreamVoice() override;
  StreamVoice(const StreamVoice&) = delete;
  StreamVoice& operator=(const StreamVoice&) = delete;

  // On the main thread while the voice is out of the mixer. Start readies a
  // play from the first frame and sets the decoding going; Halt joins the
  // worker, promptly, wherever it is.
  void Start();
  void Halt();

  // Setters take effect at the next render; under the device lock while the
  // voice is in the mixer.
  void SetVolume(int volume) { gains_.SetVolume(volume); }
  void SetPan(int pan) { gains_.SetPan(pan); }
  void MarkPlaying() { playing_.store(true); }
  void MarkStopped() { playing_.store(false); }
  bool Playing() const { return playing_.load(); }

  // What the stream holds in memory, for tests and measurements.
  bool DecodedAhead() const { return ring_ != nullptr; }
  std::size_t CapacityFrames() const;  // frames it can hold
  std::size_t BufferedFrames() const;  // frames ready to play
  bool DecodingDone() const;           // nothing more will come: the end, or a failed read

  std::size_t Render(float* out, std::size_t frames) override;
  std::size_t RenderAdding(float* sum, std::size_t frames, float* scratch) override;
  void Ended() override { MarkStopped(); }

 private:
  explicit StreamVoice(bool looped);
  void Run();
  template <bool kAdding>
  std::size_t Produce(float* out, std::size_t frames);

  const bool looped_;
  StereoGains gains_;
  std::atomic<bool> playing_{false};

  // Held whole: the frames at the mix rate, stereo.
  PcmClip whole_;
  std::size_t position_ = 0;  // in frames

  // Decoded ahead: the ring, its producer, and the worker that runs it.
  std::unique_ptr<FrameRing> ring_;
  std::unique_ptr<StreamDecoder> decoder_;
  bool fresh_ = true;                      // holds the start, unplayed since opened
  std::atomic<bool> decodingDone_{false};  // set after the last frame went in
  std::atomic<bool> stop_{false};
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::thread worker_;
};
