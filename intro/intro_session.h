#pragma once
// One run of the intro, the only door to it: the application, the intro
// window on the drivers it is given and the real message loop, driven a turn
// or a frame at a time. The program runs it to its end; the recorder, the
// frame renderer, the long runs, the benchmarks and the tests step it frame
// by frame and take each frame's picture and sound; a browser steps it from
// its frame callback. What lies behind it (the window, its components, the
// loop, the game and the music) no front end sees; the tests reach it
// through intro/session_inside.h.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "intro/facts.h"
#include "platform/backends/audio_device.h"
#include "platform/backends/draw_backend.h"
#include "platform/backends/event_source.h"
#include "platform/backends/input_backend.h"
#include "platform/backends/message_boxes.h"
#include "platform/backends/setup_dialog.h"
#include "platform/backends/sound_library.h"
#include "platform/backends/window_backend.h"

// Everything the intro needs of the system, in one bundle: each front end
// (the program, the page, the offscreen run, the tests' harness) makes it
// in one place from the drivers it owns.
struct IntroDrivers {
  DrawBackend& draw;
  TextRenderer& text;
  WindowBackend& window;
  InputBackend& input;
  AudioDevice& audio;
  SoundLibrary& sound;
  SetupDialog& setup;
  MessageBoxes& boxes;
  EventSource& events;
};

// A frame as it went to the display, and the sound pulled after it.
struct IntroFrame {
  const Surface& picture;               // valid until the next step
  std::span<const std::int16_t> sound;  // stereo frames; empty unless asked for
};

// What a turn of the loop did.
enum class LoopTurn {
  Ended,   // the application terminated (before or during the turn)
  Event,   // it handled one event
  Frame,   // it ran the frame timer's handler once
  Waited,  // nothing was due: it waited for the next frame, tick or event
};

class IntroSession {
 public:
  // Sets the application's title and creates the intro window, whose
  // creation runs the setup dialog and the music's start-up. An exception
  // from the creation is shown in the exception box, and the session is
  // then over at once, as is one whose dialog was cancelled.
  explicit IntroSession(const IntroDrivers& drivers);
  ~IntroSession();
  IntroSession(const IntroSession&) = delete;
  IntroSession& operator=(const IntroSession&) = delete;

  // The window exists and the application has not terminated.
  bool Running() const;

  // Shows the window and sets up its drawing surface: the loop's first act.
  // The loop's one-second timer keeps its phase from the window's creation,
  // and ticks that fell before this are wiped with the state set-up. Step
  // does it when it was not done.
  void Start();
  // One turn of the message loop: due ticks, then one event or, when none
  // waits, one frame.
  LoopTurn Step();
  // Turns until a frame has run (the events before it handled); then, when
  // `soundFrames` is not 0, pulls that many stereo frames of sound from the
  // audio device (one with no output of its own). Nothing when the frame
  // presented nothing (its surface was not ready), no frame was due (the
  // loop waited) or the program ended.
  std::optional<IntroFrame> StepFrame(std::size_t soundFrames = 0);
  // Turns until the program ends.
  void Run();

  // What the front ends may know of the intro.
  IntroScene Scene() const;
  bool FullScreen() const;
  // Track 1 to 7 (as the keys number them) was loaded, as a module or a
  // stream.
  bool TrackLoaded(int track) const;
  // Every counter the scenes move each frame stands in its range (facts.h),
  // however long a scene has run.
  bool CountersInRange() const;
  // The keys a steady hand would hold for the next frame to catch every
  // gift (none outside the game): the gift game played by itself.
  std::vector<int> AutopilotKeys() const;

  // What the front ends may do to it besides stepping the loop; each does
  // nothing once the window is gone.
  // A key pressed in the window, handled at once as the loop handles it.
  void KeyDown(int key, bool alt);
  // Alt+Enter: to full screen and back.
  void SwitchFullScreen();
  // Brings the intro to `scene`, `seconds` into it, by the scene clock's own
  // handler (kSceneStills has moments worth holding); the closing scene
  // comes by winning the game, at once.
  void SkipToScene(IntroScene scene, int seconds);
  // Stops the one-second scene clock: the scene stays, only frames go by.
  void StopSceneClock();
  // Runs the frame handler once, outside the loop (no events, ticks or
  // pacing): the drawing of one frame and its present, as a benchmark
  // times it.
  void RunFrame();

  struct Inside;  // intro/session_inside.h

 private:
  friend Inside& InsideOf(IntroSession& session);
  std::unique_ptr<Inside> inside_;
};

// Program entry's part: the session run to its end. Returns the exit code:
// 0, as the program ends the same way however it was left (Cancel, ESC, the
// close box, a failed start whose box said why).
int RunProgram(const IntroDrivers& drivers);

// The intro window's icon: the gift box of the art, centred on a square,
// its key colour clear; ARGB, row by row.
struct WindowIcon {
  int side = 0;  // pixels
  std::vector<std::uint32_t> argb;
};
WindowIcon IntroWindowIcon();
