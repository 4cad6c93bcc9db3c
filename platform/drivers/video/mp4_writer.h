#pragma once
// Writes the intro as a video file: H.264 pictures (each back buffer scaled
// up by a whole number, nearest neighbour, so every pixel stays a crisp
// square) and AAC sound, in an MP4 container with its index at the front.
// The work is FFmpeg's (libavformat, libavcodec with libx264, libswscale,
// libswresample).

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/engine/surface.h"

struct VideoSettings {
  int width = 320, height = 240;  // of the frames handed in, in pixels
  int scale = 3;                  // whole-number enlargement
  int framesPerSecond = 60;
  int sampleRate = 48000;  // Hz, stereo
  // x264's constant rate factor, lower is better: at 17 even the turning
  // spiral, the hardest scene, stays within 35 dB PSNR of the drawn frames.
  int quality = 17;
  // x264's preset and settings over it. The intro moves by whole pixels, so
  // sub-pixel refinement and small partitions buy little; without them the
  // encoder needs a third less time (0.4 CPU seconds per second of video at
  // 3x), for a third more bytes than the preset alone.
  std::string speed = "veryfast";
  std::string encoderOptions = "subme=1:partitions=i8x8,i4x4";
};

// A failure to open, encode or write; the message reads as a sentence.
class VideoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Mp4Writer {
 public:
  // Creates `path` (MP4 whatever its name) and writes the header; throws
  // VideoError when it cannot.
  Mp4Writer(const std::string& path, const VideoSettings& settings);
  ~Mp4Writer();
  Mp4Writer(const Mp4Writer&) = delete;
  Mp4Writer& operator=(const Mp4Writer&) = delete;

  // One picture, in the 32-bit window format, width x height of the settings.
  void AddFrame(const Surface& frame);
  // Stereo 16-bit samples, left and right interleaved, any count.
  void AddSound(std::span<const std::int16_t> stereo);
  // Encodes what is still buffered and writes the index; the file is
  // complete afterwards. Without it the file is left unfinished.
  void Finish();

 private:
  struct Streams;
  std::unique_ptr<Streams> streams_;
};
