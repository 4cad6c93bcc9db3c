#pragma once
// The intro on the in-memory backends: one session, stepped frame by frame,
// with the scene clock's ticks given by hand. The sound library is a type
// parameter: the scriptable fake for the player's tests, or the real library
// over the in-memory device (it mixes only when pulled).

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/sprites.h"
#include "intro/intro_session.h"
#include "intro/main_form.h"
#include "intro/session_inside.h"
#include "platform/backends/sound_library.h"
#include "platform/drivers/sound/device_sound_library.h"
#include "tests/support/fake_sound_library.h"
#include "tests/support/manual_events.h"
#include "tests/support/memory_audio.h"
#include "tests/support/memory_backends.h"
#include "tests/support/memory_input.h"

template <class Sound>
struct IntroHarnessOf {
  MemoryDrawBackend draw;
  BlockTextRenderer blockText;
  TextRenderer& text;
  MemoryWindow window;
  ScriptedInput input;
  MemoryAudioDevice audio;
  Sound sound = MakeSound();
  ScriptedSetupDialog setup;
  RecordedBoxes boxes;
  ManualEvents events;  // the session's clock: it moves only when told
  std::unique_ptr<IntroSession> session;
  TMainForm* form = nullptr;

  IntroHarnessOf() : text(blockText) {}
  // Canvas text through another renderer (the real font, for pictures).
  explicit IntroHarnessOf(TextRenderer& renderer) : text(renderer) {}

  // The drivers as the session is given them, made here alone; the events
  // may come from elsewhere.
  IntroDrivers Drivers(EventSource& eventSource) {
    return {draw, text, window, input, audio, sound, setup, boxes, eventSource};
  }
  IntroDrivers Drivers() { return Drivers(events); }
  // The session's application; there once the window was created.
  TApplication& App() { return InsideOf(*session).application; }

  // Creates the window (running FormCreate and so the setup dialog).
  TMainForm& Create() {
    session = std::make_unique<IntroSession>(Drivers());
    form = InsideOf(*session).form.get();
    if (form == nullptr) {
      throw std::runtime_error("the intro window was not created: " +
                               (boxes.boxes.empty() ? std::string("no box") : boxes.boxes.back().text));
    }
    return *form;
  }
  // Creates and shows it: the drawing surface is set up and frames run.
  TMainForm& Start() {
    Create();
    session->Start();
    return *form;
  }
  // Frames of the message loop, each with the events waiting before it.
  void Frames(long long count) {
    for (long long i = 0; i < count; ++i) session->StepFrame();
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) form->Timer1.OnTimer();
  }
  Surface& Back() { return *form->DXDraw.BackBuffer(); }

 private:
  Sound MakeSound() {
    if constexpr (std::is_constructible_v<Sound, AudioDevice&>) {
      return Sound(audio);
    } else {
      return Sound();
    }
  }
};

// Every track loads as a module and every call succeeds.
using IntroHarness = IntroHarnessOf<FakeSoundLibrary>;
// The real sound library, silent: the intro as the program plays it, headless.
using HeadlessIntro = IntroHarnessOf<DeviceSoundLibrary>;
