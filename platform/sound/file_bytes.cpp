/*
 * Opens, checks and reads a file through POSIX calls, and turns a failed step into a sound-library
 * code with `bytes` left empty.
 */
#include "platform/sound/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/backends/sound_library.h"

namespace {

// Owns the descriptor, so each early return below closes the file. A negative value, from a failed
// open, is not closed.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

int OpenError(int error) {
  return error == ENOENT || error == ENOTDIR ? kSoundErrorFileNotFound
         : error == ENOMEM                   ? kSoundErrorMemory
                                             : kSoundErrorLoadingFile;
}

}  // namespace

SoundFileBytes ReadSoundFile(const char* name) {
  SoundFileBytes result;
  if (name == nullptr || *name == '\0') {
    result.error = kSoundErrorFileNotFound;
    return result;
  }
  // Non-blocking, so that opening a pipe without a writer returns at once.
  FileDescriptor file(::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    result.error = OpenError(errno);
    return result;
  }
  struct stat info {};
  // Asks the open descriptor, not the name, so the file checked is the one read even if the name
  // is replaced meanwhile.
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = kSoundErrorLoadingFile;
    return result;
  }
  if (static_cast<std::uint64_t>(info.st_size) > kMaxSoundFileBytes) {
    result.error = kSoundErrorMemory;
    return result;
  }
  try {
    // One byte beyond the limit tells a file that grew past it since fstat.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  } catch (const std::bad_alloc&) {
    result.error = kSoundErrorMemory;
    return result;
  }
  std::size_t filled = 0;
  while (filled < result.bytes.size()) {
    const ssize_t got = ::read(file.get(), result.bytes.data() + filled, result.bytes.size() - filled);
    // A signal interrupted the read before any byte arrived; the same range is asked for again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.bytes.clear();
      result.error = kSoundErrorLoadingFile;
      return result;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    if (filled > kMaxSoundFileBytes) {
      result.bytes.clear();
      result.error = kSoundErrorMemory;
      return result;
    }
    // Full only when the file has outgrown the size fstat gave. Room doubles, up to one byte past
    // the limit: a file reported as empty starts with 1 byte, then 2, then 4.
    if (filled == result.bytes.size() && filled <= kMaxSoundFileBytes) {
      result.bytes.resize(std::min<std::size_t>(filled * 2, kMaxSoundFileBytes + 1));
    }
  }
  // Cuts the spare byte and whatever a shrunken file did not fill. An empty file ends here with no
  // bytes and no error.
  result.bytes.resize(filled);
  return result;
}
