/*
 * Decodes a sound file to clamped stereo floats through libsndfile, which gets its bytes from
 * callbacks instead of a file of its own. Open ties the bytes to a cursor that the callbacks
 * share; ReadStereo pulls blocks through it, and Rewind starts another pass. A callback can only
 * report a short read, so the cursor's failed flag carries a real failure back to the reader.
 */
#include "platform/drivers/sound/stream_reader.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>

#include "platform/backends/sound_library.h"

namespace {

constexpr std::size_t kBlockSamples = 8192;  // per read, over all of the file's channels

using Cursor = StreamReader::Cursor;

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<Cursor*>(user)->bytes->Size()); }

// With a size of 1000, -100 from SEEK_END moves to 900, while -1100 gives -1 and leaves the
// position alone. The sum is checked before it is made, as signed overflow is undefined.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto& cursor = *static_cast<Cursor*>(user);
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  const auto size = static_cast<sf_count_t>(cursor.bytes->Size());
  const sf_count_t base = whence == SEEK_CUR ? cursor.position : whence == SEEK_END ? size : 0;
  if (offset > 0 && base > INT64_MAX - offset) return -1;
  const sf_count_t target = base + offset;
  if (target < 0) return -1;
  cursor.position = target;  // past the end is allowed; reads there get nothing
  return cursor.position;
}

// The request is first cut to the recorded size, so a plain end is no failure: at 990 of 1000, 64
// wanted become 10, and only fewer than 10 set the flag.
sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto& cursor = *static_cast<Cursor*>(user);
  const auto size = static_cast<sf_count_t>(cursor.bytes->Size());
  if (count <= 0 || cursor.position >= size) return 0;
  const sf_count_t want = std::min(count, size - cursor.position);
  const std::int64_t got =
      cursor.bytes->ReadAt(static_cast<std::uint64_t>(cursor.position), out, static_cast<std::size_t>(want));
  // Short of the size the file had: it was cut or turned bad under us.
  if (got < want) cursor.failed = true;
  if (got <= 0) return 0;
  cursor.position += got;
  return got;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<Cursor*>(user)->position; }

SF_VIRTUAL_IO kVirtualIo{Length, Seek, Read, Write, Tell};

}  // namespace

std::unique_ptr<StreamReader> StreamReader::Open(std::unique_ptr<SoundBytes> bytes, int& error) {
  std::unique_ptr<StreamReader> reader(new StreamReader);
  reader->bytes_ = std::move(bytes);
  // libsndfile keeps the cursor's address, so cursor and bytes live in the reader and must outlast
  // the handle.
  reader->cursor_.bytes = reader->bytes_.get();
  SF_INFO info{};
  reader->sound_ = sf_open_virtual(&kVirtualIo, SFM_READ, &info, &reader->cursor_);
  if (reader->sound_ == nullptr) {
    // The flag tells bytes that could not be read from bytes that libsndfile did not accept.
    error = reader->cursor_.failed ? kSoundErrorLoadingFile : kSoundErrorUnknownFormat;
    return nullptr;
  }
  if (info.channels <= 0 || info.samplerate <= 0) {
    error = kSoundErrorLoadingFile;
    return nullptr;
  }
  reader->rate_ = info.samplerate;
  reader->channels_ = info.channels;
  // Stereo gives 4096 frames a block, six channels 1365; the floor of 1 matters above 8192
  // channels.
  reader->blockFrames_ = std::max<std::size_t>(1, kBlockSamples / static_cast<std::size_t>(info.channels));
  reader->raw_.resize(reader->blockFrames_ * static_cast<std::size_t>(info.channels));
  return reader;
}

StreamReader::~StreamReader() {
  if (sound_ != nullptr) sf_close(sound_);
}

std::size_t StreamReader::ReadStereo(float* out, std::size_t frames) {
  if (failed_) return 0;
  frames = std::min(frames, blockFrames_);
  const sf_count_t got = sf_readf_float(sound_, raw_.data(), static_cast<sf_count_t>(frames));
  // A block during which a read failed is dropped whole, even if some frames were decoded.
  failed_ = cursor_.failed;
  if (got <= 0 || failed_) return 0;
  const auto channels = static_cast<std::size_t>(channels_);
  const std::size_t right = channels > 1 ? 1 : 0;
  for (std::size_t f = 0; f < static_cast<std::size_t>(got); ++f) {
    for (std::size_t side = 0; side < 2; ++side) {
      const float s = raw_[f * channels + (side == 0 ? 0 : right)];
      out[2 * f + side] = s >= -1.0f && s <= 1.0f ? s : s > 1.0f ? 1.0f : s < -1.0f ? -1.0f : 0.0f;  // NaN
    }
  }
  return static_cast<std::size_t>(got);
}

bool StreamReader::Rewind() {
  if (failed_) return false;
  if (sf_seek(sound_, 0, SEEK_SET) == 0) return true;
  // A format that cannot seek is read again from its first byte.
  sf_close(sound_);
  cursor_.position = 0;
  SF_INFO info{};
  sound_ = sf_open_virtual(&kVirtualIo, SFM_READ, &info, &cursor_);
  // The reopened file must match the first, since raw_ was sized for its channel count.
  failed_ = sound_ == nullptr || info.samplerate != rate_ || info.channels != channels_;
  return !failed_;
}
