#pragma once
// The intro window on in-memory backends and the real sound library over a
// device that is never pulled: the intro plays headless, in silence, frame by
// frame. For measuring, rendering and long runs; users link intro_backends.

#include <memory>

#include "intro/main_form.h"
#include "intro/program_vars.h"
#include "platform/memory_audio.h"
#include "platform/memory_backends.h"
#include "platform/memory_input.h"
#include "platform/sound/device_sound_library.h"

struct HeadlessIntro {
  MemoryDrawBackend draw;
  MemoryWindow window;
  ScriptedInput input;
  MemoryAudioDevice audio;
  DeviceSoundLibrary sound{audio};
  ScriptedSetupDialog setup;
  RecordedBoxes boxes;
  TApplication app{boxes};
  std::unique_ptr<TMainForm> form;

  // Creates and shows the window; `text` draws the canvas text.
  explicit HeadlessIntro(TextRenderer& text) {
    app.Title = kApplicationTitle;
    form = std::make_unique<TMainForm>(app, MainFormBackends{draw, text, window, input, audio, sound, setup});
    form->Show();
  }

  void Frames(long long count) {
    for (long long i = 0; i < count; ++i) form->DXTimerTimer(16);
  }
  // Ticks the scene clock until `scene` shows and at least `second` has
  // passed; scene 4 is reached by winning.
  void GoTo(int scene, int second) {
    if (scene == 4) form->Score = 990;
    while (form->SceneSeconds < second || CurrentScene != scene) form->Timer1Timer();
  }
};
