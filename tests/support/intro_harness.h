#pragma once
// The intro window on the in-memory backends, driven frame by frame and tick
// by tick. The sound library is a type parameter: the scriptable fake for
// the player's tests, or the real library over the in-memory device for
// rendering, measuring and long runs (it mixes only when pulled).

#include <memory>
#include <type_traits>

#include "intro/main_form.h"
#include "intro/program_vars.h"
#include "platform/backends/sound_library.h"
#include "platform/sound/device_sound_library.h"
#include "support/fake_sound_library.h"
#include "support/memory_audio.h"
#include "support/memory_backends.h"
#include "support/memory_input.h"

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
  TApplication app{boxes};
  std::unique_ptr<TMainForm> form;

  IntroHarnessOf() : text(blockText) {}
  // Canvas text through another renderer (the real font, for pictures).
  explicit IntroHarnessOf(TextRenderer& renderer) : text(renderer) {}

  MainFormBackends Backends() { return {draw, text, window, input, audio, sound, setup}; }

  // Creates the window (running FormCreate and so the setup dialog).
  TMainForm& Create() {
    app.Title = kApplicationTitle;
    form = std::make_unique<TMainForm>(app, Backends());
    return *form;
  }
  // Creates and shows it: the drawing surface is set up and frames run.
  TMainForm& Start() {
    Create();
    form->Show();
    return *form;
  }
  void Frames(long long count) {
    for (long long i = 0; i < count; ++i) form->DXTimer.OnTimer(16);
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) form->Timer1.OnTimer();
  }
  // Ticks the scene clock until `scene` shows and at least `second` has
  // passed; scene 4 is reached by winning.
  void GoTo(int scene, int second) {
    if (scene == 4) form->Score = 990;
    while (form->SceneSeconds < second || CurrentScene != scene) form->Timer1Timer();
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
