#pragma once
// Tracker modules from bytes in memory through libopenmpt: the load with its
// error code, and the library's type number for each format.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace openmpt {
class module;
}

struct LoadedModule {
  std::unique_ptr<openmpt::module> module;
  int error = 0;  // the sound library's code when `module` is empty
};

// The module loops for ever and logs nowhere.
LoadedModule LoadModule(std::span<const std::byte> bytes);

// Whether a file's first bytes (kModuleProbeBytes of them, or the whole
// file when shorter) are those of a module, whole or not.
inline constexpr std::size_t kModuleProbeBytes = 2048;
bool LooksLikeModule(std::span<const std::byte> head, std::uint64_t fileSize);

// 1 MOD, 2 S3M, 3 XM, 4 IT (and OpenMPT's IT extension), 5 MIDI; formats the
// library never knew by number give 0.
int ModuleTypeNumber(std::string_view openmptType);
