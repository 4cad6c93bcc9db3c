#include "platform/drivers/sound/stream_voice.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <new>

#include "platform/backends/sound_library.h"
#include "platform/drivers/sound/stream_reader.h"
#include "platform/drivers/sound/stream_resampler.h"

namespace {

// How often the worker tops the ring up: a small share of the buffer, so it
// wakes rarely yet never lets the ring run low.
constexpr auto kRefillInterval = std::chrono::milliseconds(20);
constexpr std::int64_t kMillisecondsPerSecond = 1000;

std::size_t BufferFrames(int mixRate) {
  return static_cast<std::size_t>(
      std::max<std::int64_t>(1, std::int64_t{mixRate} * kStreamBufferMilliseconds / kMillisecondsPerSecond));
}

template <bool kAdding>
void CopyWithGains(const float* from, std::size_t frames, float left, float right, float* to) {
  for (std::size_t f = 0; f < frames; ++f) {
    PutSample<kAdding>(to[2 * f], from[2 * f] * left);
    PutSample<kAdding>(to[2 * f + 1], from[2 * f + 1] * right);
  }
}

}  // namespace

// Decodes and resamples into a ring. Used by one thread at a time: the
// opening or restarting main thread while no worker runs, else the worker.
class StreamDecoder {
 public:
  enum class Fill { Full, PassDone, Finished, Stopped };

  StreamDecoder(std::unique_ptr<StreamReader> reader, int mixRate, bool looped)
      : reader_(std::move(reader)),
        resampler_(reader_->Rate(), mixRate),
        block_(2 * reader_->BlockFrames()),
        looped_(looped) {}

  // Until the ring is full. At the end of a pass a looping stream goes on
  // from its first frame, unless `firstPassOnly`; a failed read finishes it.
  Fill FillRing(FrameRing& ring, bool firstPassOnly, const std::atomic<bool>& stop) {
    while (!stop.load(std::memory_order_relaxed)) {
      const std::span<float> space = ring.WriteSpan();
      if (space.empty()) return Fill::Full;
      const std::size_t made = resampler_.Produce(space.data(), space.size() / 2);
      if (made > 0) {
        ring.Commit(made);
        passFrames_ += made;
        continue;
      }
      if (resampler_.PassDone()) {
        if (firstPassOnly) return Fill::PassDone;
        // A pass that gave nothing would loop for ever without a sound.
        if (!looped_ || passFrames_ == 0 || !Rewind()) return Fill::Finished;
        continue;
      }
      const std::size_t got = reader_->ReadStereo(block_.data(), reader_->BlockFrames());
      if (got > 0) {
        resampler_.Feed({block_.data(), 2 * got});
      } else if (reader_->Failed()) {
        return Fill::Finished;  // what is in the ring plays, then silence
      } else {
        resampler_.EndOfInput();
      }
    }
    return Fill::Stopped;
  }

  bool Rewind() {
    if (!reader_->Rewind()) return false;
    resampler_.Restart();
    passFrames_ = 0;
    return true;
  }

  std::uint64_t InputFrames() const { return resampler_.InputFrames(); }
  bool Failed() const { return reader_->Failed(); }

 private:
  std::unique_ptr<StreamReader> reader_;
  StreamResampler resampler_;
  std::vector<float> block_;  // one read, stereo at the file's rate
  std::uint64_t passFrames_ = 0;
  bool looped_;
};

StreamVoice::StreamVoice(bool looped) : looped_(looped) {}

StreamVoice::~StreamVoice() { Halt(); }

StreamVoice::Opened StreamVoice::Open(std::unique_ptr<SoundBytes> bytes, int mixRate, bool looped) {
  Opened result;
  try {
    std::unique_ptr<StreamReader> reader = StreamReader::Open(std::move(bytes), result.error);
    if (!reader) return result;
    auto decoder = std::make_unique<StreamDecoder>(std::move(reader), mixRate, looped);
    auto ring = std::make_unique<FrameRing>(BufferFrames(mixRate));
    // The first buffer's worth is decoded now: it proves the file has
    // frames, and a file that fits is kept whole.
    const std::atomic<bool> never{false};
    const StreamDecoder::Fill filled = decoder->FillRing(*ring, true, never);
    if (decoder->InputFrames() == 0 || decoder->Failed()) {
      result.error = kSoundErrorLoadingFile;
      return result;
    }
    std::shared_ptr<StreamVoice> voice(new StreamVoice(looped));
    if (filled == StreamDecoder::Fill::PassDone) {
      const std::span<const float> frames = ring->ReadSpan();
      voice->whole_.rate = mixRate;
      voice->whole_.channels = 2;
      voice->whole_.samples.assign(frames.begin(), frames.end());
    } else {
      voice->ring_ = std::move(ring);
      voice->decoder_ = std::move(decoder);
    }
    result.voice = std::move(voice);
  } catch (const std::bad_alloc&) {
    result.voice.reset();
    result.error = kSoundErrorMemory;
  }
  return result;
}

void StreamVoice::Start() {
  Halt();
  if (!ring_) {
    position_ = 0;
    return;
  }
  if (!fresh_) {
    ring_->Clear();
    const bool rewound = decoder_->Rewind();
    decodingDone_.store(!rewound ||
                        decoder_->FillRing(*ring_, false, stop_) == StreamDecoder::Fill::Finished);
  }
  fresh_ = false;
  if (!decodingDone_.load()) worker_ = std::thread(&StreamVoice::Run, this);
}

void StreamVoice::Halt() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(wakeMutex_);
    stop_.store(true);
  }
  wake_.notify_all();
  worker_.join();
  stop_.store(false);
}

void StreamVoice::Run() {
  try {
    for (;;) {
      const StreamDecoder::Fill filled = decoder_->FillRing(*ring_, false, stop_);
      if (filled == StreamDecoder::Fill::Finished) break;
      std::unique_lock<std::mutex> lock(wakeMutex_);
      if (wake_.wait_for(lock, kRefillInterval, [this] { return stop_.load(); })) return;
    }
  } catch (...) {
    // Whatever failed, the stream ends after what it holds.
  }
  decodingDone_.store(true, std::memory_order_release);
}

std::size_t StreamVoice::CapacityFrames() const { return ring_ ? ring_->Capacity() : whole_.Frames(); }

std::size_t StreamVoice::BufferedFrames() const { return ring_ ? ring_->Readable() : whole_.Frames(); }

bool StreamVoice::DecodingDone() const { return !ring_ || decodingDone_.load(std::memory_order_acquire); }

std::size_t StreamVoice::Render(float* out, std::size_t frames) { return Produce<false>(out, frames); }

std::size_t StreamVoice::RenderAdding(float* sum, std::size_t frames, float* /*scratch: not needed*/) {
  return Produce<true>(sum, frames);
}

template <bool kAdding>
std::size_t StreamVoice::Produce(float* out, std::size_t frames) {
  const float left = gains_.Left(), right = gains_.Right();
  if (!ring_) return PlayClip<kAdding>(whole_, position_, looped_, left, right, out, frames);
  std::size_t written = 0;
  // Read before the frames: whatever the worker put in before it finished
  // is then in sight too.
  const bool done = decodingDone_.load(std::memory_order_acquire);
  while (written < frames) {
    const std::span<const float> ready = ring_->ReadSpan();
    if (ready.empty()) break;
    const std::size_t n = std::min(frames - written, ready.size() / 2);
    CopyWithGains<kAdding>(ready.data(), n, left, right, out + 2 * written);
    ring_->Consume(n);
    written += n;
  }
  if (written < frames && !done) {
    // The decoding fell behind: a moment of silence, and the stream plays on.
    if constexpr (!kAdding) std::fill(out + 2 * written, out + 2 * frames, 0.0f);
    written = frames;
  }
  return written;
}
