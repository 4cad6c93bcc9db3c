#pragma once
// The music player: start-up, the start of the current track, the selection
// keys and the release of all music. It works on the window's track slots
// through the sound library, and shows its failures in the application's
// boxes.

#include <cstdint>
#include <span>

#include "music/track_slot.h"

class SoundLibrary;
class TApplication;
class TDXInputStates;

// The samples per second the sound library is started at; the waves the
// window carries play at it too.
inline constexpr int kMixRate = 22050;

// The music's program-wide variable: the track that plays (or was asked for
// last).
extern std::int32_t CurrentTrack;

struct MusicContext {
  TrackSlots& slots;
  SoundLibrary& sound;
  TApplication& application;
  // The files the tracks are loaded from, one a track (TrackFileNames).
  std::span<const char* const> files;
};

// The library's version test and set-up, then the tracks loaded and
// track 0 started. A version or initialisation failure shows its box and
// terminates the application; a failing set-up step shows its box and
// throws. Once the system asks the program to end (a box closes for it),
// nothing more is loaded or started, what was loaded is freed and the
// application terminates. `window` is the handle the library is told about.
void StartMusic(const MusicContext& music, void* window);
// Stops every track and starts CurrentTrack.
void playmuz(const MusicContext& music);
// Buttons 1 to 7 select their track once each time it is not current.
void CheckTrackKeys(const MusicContext& music, const TDXInputStates& states);
// Stops and frees everything that was loaded.
void FreeMusic(const MusicContext& music);
