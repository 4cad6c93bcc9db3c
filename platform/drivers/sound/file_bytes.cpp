// Opening a music file with POSIX calls (file_bytes_windows.cpp is the Win32
// side; read_sound_file.cpp reads a module whole on both).
#include "platform/drivers/sound/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/backends/sound_library.h"

namespace {

// Owns the descriptor while OpenSoundFile still has checks to make, so that each early return
// closes it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Leaves -1 behind, so the destructor closes nothing once the descriptor has been handed on.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// ENOTDIR counts as not found, since part of the path is then no folder; other failures, such as a
// refused permission, are loading errors.
int OpenError(int error) {
  return error == ENOENT || error == ENOTDIR ? kSoundErrorFileNotFound
         : error == ENOMEM                   ? kSoundErrorMemory
                                             : kSoundErrorLoadingFile;
}

}  // namespace

namespace {

class OpenSoundBytes final : public SoundBytes {
 public:
  OpenSoundBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~OpenSoundBytes() override { ::close(fd_); }
  OpenSoundBytes(const OpenSoundBytes&) = delete;
  OpenSoundBytes& operator=(const OpenSoundBytes&) = delete;
  std::uint64_t Size() const override { return size_; }
  // pread is given its offset, so no file position is kept between calls. A short read is
  // continued: with 60 of 100 bytes got, the next call asks for 40 at offset + 60. An error gives
  // -1 even when some bytes were already filled.
  std::int64_t ReadAt(std::uint64_t offset, void* out, std::size_t count) override {
    std::size_t filled = 0;
    while (filled < count) {
      const ssize_t got =
          ::pread(fd_, static_cast<char*>(out) + filled, count - filled, static_cast<off_t>(offset + filled));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return -1;
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(filled);
  }

 private:
  int fd_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<SoundBytes> OpenSoundFile(const char* name, std::uint64_t maxBytes, int& error) {
  error = 0;
  if (name == nullptr || *name == '\0') {
    error = kSoundErrorFileNotFound;
    return nullptr;
  }
  // O_NONBLOCK keeps the opening of a pipe without a writer from waiting; the type check below
  // then refuses it.
  FileDescriptor file(::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    error = OpenError(errno);
    return nullptr;
  }
  struct stat info {};
  // Asked of the open descriptor, not the name, so the answer is about the very file that will be
  // read.
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = kSoundErrorLoadingFile;
    return nullptr;
  }
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    error = kSoundErrorMemory;
    return nullptr;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  return std::make_unique<OpenSoundBytes>(file.release(), size);
}
