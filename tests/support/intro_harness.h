#pragma once
// The intro window on the in-memory backends, driven frame by frame and tick
// by tick.

#include <memory>

#include "intro/main_form.h"
#include "intro/program_vars.h"
#include "platform/audio_device.h"
#include "platform/dxinput.h"
#include "platform/fmod.h"
#include "platform/memory_backends.h"
#include "support/fake_backends.h"

struct IntroHarness {
  MemoryDrawBackend draw;
  BlockTextRenderer text;
  MemoryWindow window;
  TestInput input;
  TestAudio audio;
  TestSoundLibrary sound;
  ScriptedSetupDialog setup;
  RecordedBoxes boxes;
  TApplication app{boxes};
  std::unique_ptr<TMainForm> form;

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
  void Frames(int count) {
    for (int i = 0; i < count; ++i) form->DXTimer.OnTimer(16);
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) form->Timer1.OnTimer();
  }
  Surface& Back() { return *form->DXDraw.BackBuffer(); }
};
