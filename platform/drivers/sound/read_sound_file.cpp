// A module read whole, on any system: the file opened with the same
// refusals as a stream's, then read to its end.
#include <algorithm>
#include <new>

#include "platform/backends/sound_library.h"
#include "platform/drivers/sound/file_bytes.h"

namespace {

// Resizes, or says there is not memory enough.
bool Fit(std::vector<std::byte>& bytes, std::size_t size) {
  try {
    bytes.resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

SoundFileBytes ReadSoundFile(const char* name) {
  SoundFileBytes result;
  const std::unique_ptr<SoundBytes> file = OpenSoundFile(name, kMaxSoundFileBytes, result.error);
  if (!file) return result;
  // One byte beyond the size tells a file that grew since it was opened; it
  // is read on to its end, up to one byte beyond the limit.
  if (!Fit(result.bytes, static_cast<std::size_t>(file->Size()) + 1)) {
    result.error = kSoundErrorMemory;
    return result;
  }
  std::size_t filled = 0;
  for (;;) {
    const std::int64_t got = file->ReadAt(filled, result.bytes.data() + filled, result.bytes.size() - filled);
    if (got < 0) {
      result = {{}, kSoundErrorLoadingFile};
      return result;
    }
    filled += static_cast<std::size_t>(got);
    if (filled > kMaxSoundFileBytes) {
      result = {{}, kSoundErrorMemory};
      return result;
    }
    if (filled < result.bytes.size()) break;  // the end of the file
    if (!Fit(result.bytes, std::min<std::size_t>(filled * 2, kMaxSoundFileBytes + 1))) {
      result = {{}, kSoundErrorMemory};
      return result;
    }
  }
  result.bytes.resize(filled);
  return result;
}
