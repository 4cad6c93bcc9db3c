#include "platform/sound/stream_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/backends/sound_library.h"

namespace {

constexpr sf_count_t kReadFrames = 4096;  // frames per read
constexpr int kMaxKeptChannels = 2;

// libsndfile's view of the bytes: a read-only file in memory.
struct MemoryFile {
  std::span<const std::byte> bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto& file = *static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(file.bytes.size());
  sf_count_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? size : 0;
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  if ((offset > 0 && base > INT64_MAX - offset)) return -1;
  const sf_count_t target = base + offset;
  if (target < 0) return -1;
  file.position = target;  // past the end is allowed; reads there get nothing
  return file.position;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto& file = *static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(file.bytes.size());
  if (count <= 0 || file.position >= size) return 0;
  const sf_count_t n = std::min(count, size - file.position);
  std::memcpy(out, file.bytes.data() + file.position, static_cast<std::size_t>(n));
  file.position += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

DecodedStream DecodeStream(std::span<const std::byte> bytes, int mixRate) {
  DecodedStream result;
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  MemoryFile file{bytes, 0};
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndfileCloser> sound(sf_open_virtual(&io, SFM_READ, &info, &file));
  if (!sound) {
    result.error = kSoundErrorUnknownFormat;
    return result;
  }
  if (info.channels <= 0 || info.samplerate <= 0) {
    result.error = kSoundErrorLoadingFile;
    return result;
  }
  try {
    PcmClip clip;
    clip.rate = info.samplerate;
    clip.channels = std::min(info.channels, kMaxKeptChannels);
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> block(static_cast<std::size_t>(kReadFrames) * channels);
    // The frame count in the header is not to be trusted (MP3 above all):
    // read until the decoder gives nothing more.
    for (;;) {
      const sf_count_t got = sf_readf_float(sound.get(), block.data(), kReadFrames);
      if (got <= 0) break;
      if (clip.samples.size() + static_cast<std::size_t>(got) * static_cast<std::size_t>(clip.channels) >
          kMaxStreamSamples) {
        result.error = kSoundErrorMemory;
        return result;
      }
      for (sf_count_t f = 0; f < got; ++f) {
        const float* frame = block.data() + static_cast<std::size_t>(f) * channels;
        clip.samples.insert(clip.samples.end(), frame, frame + clip.channels);
      }
    }
    if (clip.samples.empty()) {
      result.error = kSoundErrorLoadingFile;
      return result;
    }
    for (float& s : clip.samples) {
      if (!(s >= -1.0f && s <= 1.0f)) s = std::clamp(s == s ? s : 0.0f, -1.0f, 1.0f);  // NaN and overshoot
    }
    // A stream at a very low rate grows by mixRate / rate when resampled:
    // the bound holds for what is kept, not only for what was read.
    const double grown = static_cast<double>(clip.samples.size()) * mixRate / clip.rate;
    if (grown > static_cast<double>(kMaxStreamSamples)) {
      result.error = kSoundErrorMemory;
      return result;
    }
    result.clip = ResampleLinear(clip, mixRate);
  } catch (const std::bad_alloc&) {
    result.clip.reset();
    result.error = kSoundErrorMemory;
  }
  return result;
}
