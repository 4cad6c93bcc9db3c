#pragma once
// The video encoder is a module of its own, beside the program and loaded
// only to record: FFmpeg's libraries bring about a hundred more with them,
// and loading those would slow every start of the program, the setup
// dialog's included. The boundary is plain C, so nothing of C++ (exceptions,
// strings) crosses it.

#include <cstddef>
#include <cstdint>

inline constexpr char kVideoModuleFile[] = "mini-intro-video.so";
inline constexpr char kVideoModuleEntry[] = "IntroVideoModuleEntry";
inline constexpr int kIntroVideoModuleVersion = 1;

extern "C" {

struct IntroVideoSettings {
  int width, height, scale, framesPerSecond, sampleRate, quality;
  const char* speed;
  const char* encoderOptions;
};

// Each call that can fail writes a sentence into `error` then; those that
// return int give 0 on success and -1 on failure, `open` gives null.
struct IntroVideoModule {
  int version;  // kIntroVideoModuleVersion of the module's build
  void* (*open)(const char* path, const IntroVideoSettings* settings, char* error, std::size_t errorSize);
  int (*addFrame)(void* video, const std::uint8_t* pixels, int width, int height, int pitch, char* error,
                  std::size_t errorSize);
  int (*addSound)(void* video, const std::int16_t* stereo, std::size_t count, char* error,
                  std::size_t errorSize);
  int (*finish)(void* video, char* error, std::size_t errorSize);
  void (*close)(void* video);
};

// The one name the module exports.
using IntroVideoModuleEntryFunction = const IntroVideoModule* (*)();
}
