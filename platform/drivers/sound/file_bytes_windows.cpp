// The Windows side of OpenSoundFile (file_bytes.cpp is the POSIX one): the
// same refusals with the Win32 API. The UTF-8 name is opened
// as a wide path, so folders with Cyrillic names work. Links and other reparse points are
// followed like POSIX symlinks; one that leads nowhere fails to open.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backends/sound_library.h"
#include "platform/drivers/sound/file_bytes.h"

namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

// An empty result for a name that is not valid UTF-8.
std::wstring WidePath(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length) - 1);
  return wide;
}

int OpenError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return kSoundErrorFileNotFound;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return kSoundErrorMemory;
    default:  // a directory (access denied), a link loop, a locked file ...
      return kSoundErrorLoadingFile;
  }
}

}  // namespace

namespace {

// A stream's file held open and read at offsets as it plays.
class OpenSoundBytes final : public SoundBytes {
 public:
  OpenSoundBytes(HANDLE handle, std::uint64_t size) : handle_(handle), size_(size) {}
  ~OpenSoundBytes() override { CloseHandle(handle_); }
  OpenSoundBytes(const OpenSoundBytes&) = delete;
  OpenSoundBytes& operator=(const OpenSoundBytes&) = delete;
  std::uint64_t Size() const override { return size_; }
  std::int64_t ReadAt(std::uint64_t offset, void* out, std::size_t count) override {
    std::size_t filled = 0;
    while (filled < count) {
      const std::uint64_t at = offset + filled;
      OVERLAPPED where{};
      where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
      where.OffsetHigh = static_cast<DWORD>(at >> 32);
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - filled, 1u << 20));
      DWORD got = 0;
      if (!ReadFile(handle_, static_cast<char*>(out) + filled, want, &got, &where)) {
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        return -1;
      }
      if (got == 0) break;
      filled += got;
    }
    return static_cast<std::int64_t>(filled);
  }

 private:
  HANDLE handle_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<SoundBytes> OpenSoundFile(const char* name, std::uint64_t maxBytes, int& error) {
  error = 0;
  const std::wstring path = name == nullptr ? std::wstring() : WidePath(name);
  if (path.empty()) {
    error = kSoundErrorFileNotFound;
    return nullptr;
  }
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = OpenError(GetLastError());
    return nullptr;
  }
  FileHandle file(handle);
  // The same refusals as for a module: devices, pipes and folders.
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = kSoundErrorLoadingFile;
    return nullptr;
  }
  const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > maxBytes) {
    error = kSoundErrorMemory;
    return nullptr;
  }
  return std::make_unique<OpenSoundBytes>(file.release(), size);
}
