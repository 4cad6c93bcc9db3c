#pragma once
// One run of the intro: the application, the intro window on the backends it
// is given and the real message loop, driven a turn or a frame at a time.
// The program runs it to its end; the recorder, the frame renderer, the long
// runs, the benchmarks and the tests step it frame by frame and take each
// frame's picture and sound; a browser steps it from its frame callback.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "intro/main_form.h"
#include "intro/message_loop.h"
#include "intro/scene_schedule.h"
#include "platform/components/application.h"

class EventSource;
class MessageBoxes;

// Everything the intro needs of the system.
struct IntroBackends {
  MainFormBackends window;
  MessageBoxes& boxes;
  EventSource& events;
};

// A frame as it went to the display, and the sound pulled after it.
struct IntroFrame {
  const Surface& picture;               // valid until the next step
  std::span<const std::int16_t> sound;  // stereo frames; empty unless asked for
};

class IntroSession {
 public:
  // Sets the application's title and creates the intro window, whose
  // creation runs the setup dialog and the music's start-up. An exception
  // from the creation is shown in the exception box, and the session is
  // then over at once, as is one whose dialog was cancelled.
  explicit IntroSession(const IntroBackends& backends);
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
  MessageLoop::Turned Step();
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
  // Every counter the scenes move each frame stands in the range the scenes
  // keep it in, however long a scene has run.
  bool CountersInRange() const;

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

  TApplication& Application() { return application_; }
  // The window, for the tests; null when its creation failed.
  TMainForm* Form() { return form_.get(); }

 private:
  class PresentWatch;

  IntroBackends backends_;
  std::unique_ptr<PresentWatch> watch_;
  TApplication application_;
  std::uint64_t createdMs_ = 0;
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<MessageLoop> loop_;
  std::vector<std::int16_t> sound_;
};
