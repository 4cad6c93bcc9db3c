#pragma once
// The intro as a recording plays it: no display, no sound output, no one at
// the keys. It runs on the offscreen drivers with the real sound library
// mixing only when pulled, on a clock that moves one display refresh per
// drawn frame (the one-second timer ticks after every `framesPerSecond`
// frames, as on a display of that rate), with the autopilot steering the
// gift game. The recorder, the frame renderer, the long runs and the
// benchmarks all step it the same way, so they see the same frames.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "intro/intro_session.h"
#include "platform/drivers/offscreen/answering_setup_dialog.h"
#include "platform/drivers/offscreen/frame_clock.h"
#include "platform/drivers/offscreen/held_keys_input.h"
#include "platform/drivers/offscreen/offscreen_boxes.h"
#include "platform/drivers/offscreen/offscreen_draw.h"
#include "platform/drivers/offscreen/offscreen_window.h"
#include "platform/drivers/offscreen/pulled_audio.h"
#include "platform/drivers/sound/device_sound_library.h"

class TextRenderer;

struct OffscreenIntroSettings {
  int framesPerSecond = 60;  // of the display the frames stand for
  int sampleRate = 48000;    // Hz of the mix; each frame pulls rate / fps stereo frames
  int track = 1;             // 1 .. 7, as the keys number the tracks
  bool autopilot = true;     // the gift game played by itself
  bool sceneClock = true;    // false: the one-second timer is stopped, the scene stays
  bool pullSound = true;     // false: nothing is mixed (the music is never heard)
  // Boxes become lines on the error stream under this name; empty: kept only.
  const char* boxesProgram = "";
};

// A run held on one scene (see OffscreenIntro::HoldScene): no autopilot,
// nothing mixed and the scene clock stopped, so only frames go by.
OffscreenIntroSettings HeldSceneSettings();

class OffscreenIntro {
 public:
  // Creates the window (the setup dialog answers Start); with a track other
  // than the first, its digit is held during the first frame, which is how
  // the program itself is told to switch. Throws std::runtime_error when the
  // mixer cannot be set up.
  OffscreenIntro(TextRenderer& text, const OffscreenIntroSettings& settings);
  ~OffscreenIntro();
  OffscreenIntro(const OffscreenIntro&) = delete;
  OffscreenIntro& operator=(const OffscreenIntro&) = delete;

  bool Running() const { return session_->Running(); }
  // Draws the next frame and mixes its share of the sound; then the clock
  // moves on one refresh and the autopilot picks the next frame's keys.
  // Nothing once the program has ended, or for a frame that showed nothing.
  std::optional<IntroFrame> NextFrame();
  // Ends the run as the window's close box would, at the next step.
  void Close() { clock_.RequestClose(); }
  // Runs the loop until the close is handled.
  void Finish();

  std::uint64_t Frames() const { return clock_.Frames(); }
  std::size_t SoundFramesPerFrame() const;
  // Shows a first frame unless one was shown (the drawing surface is set
  // up by it), switches to full screen when asked, then brings the intro
  // to `scene`, `seconds` into it (kSceneStills has the moments the
  // benchmarks and the long runs hold).
  void HoldScene(IntroScene scene, int seconds, bool fullScreen = false);

  IntroSession& Session() { return *session_; }
  const OffscreenMessageBoxes& Boxes() const { return boxes_; }
  HeldKeysInput& Input() { return input_; }

 private:
  // The drivers as the session is given them, made here alone.
  IntroDrivers Drivers();
  void HoldAutopilotKeys();

  OffscreenIntroSettings settings_;
  TextRenderer& text_;
  OffscreenDraw draw_;
  OffscreenWindow window_;
  HeldKeysInput input_;
  PulledAudioDevice audio_;
  DeviceSoundLibrary sound_{audio_};
  AnsweringSetupDialog setup_;
  OffscreenMessageBoxes boxes_;
  FrameClock clock_;
  std::unique_ptr<IntroSession> session_;
};
