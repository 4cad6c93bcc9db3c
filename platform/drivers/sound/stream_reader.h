#pragma once
// A sound file (WAV, FLAC, Ogg Vorbis, MP3 and whatever else libsndfile
// reads) decoded a block at a time from its bytes, as stereo floats: the
// first two channels, a mono one on both sides.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/drivers/sound/sound_bytes.h"

// Whether files other than modules play at all: not in the page, which
// carries no libsndfile (stream_reader_none.cpp).
#ifndef INTRO_SOUND_STREAMS
#define INTRO_SOUND_STREAMS 1
#endif
inline constexpr bool kStreamsPlay = INTRO_SOUND_STREAMS != 0;

class StreamReader {
 public:
  // Empty with `error` set when libsndfile cannot read the bytes.
  static std::unique_ptr<StreamReader> Open(std::unique_ptr<SoundBytes> bytes, int& error);
  ~StreamReader();
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  int Rate() const { return rate_; }
  // Frames one read gives at most.
  std::size_t BlockFrames() const { return blockFrames_; }

  // Up to `frames` (at most BlockFrames) frames into `out`, clamped to -1..1;
  // 0 at the end of the file or once it failed. The frame count in the
  // header is not trusted (MP3 above all): the end is where reads end.
  std::size_t ReadStereo(float* out, std::size_t frames);
  // Back to the first frame; false when that fails.
  bool Rewind();
  // A read failed, or the file ended before the size it had when opened.
  bool Failed() const { return failed_; }

  // libsndfile's view of the bytes; public for its callbacks only.
  struct Cursor {
    SoundBytes* bytes = nullptr;
    std::int64_t position = 0;
    bool failed = false;
  };

 private:
  StreamReader() = default;

  std::unique_ptr<SoundBytes> bytes_;
  Cursor cursor_;
  struct sf_private_tag* sound_ = nullptr;  // SNDFILE, without its header here
  int rate_ = 0;
  int channels_ = 0;
  std::size_t blockFrames_ = 0;
  std::vector<float> raw_;  // one block with every channel of the file
  bool failed_ = false;
};
