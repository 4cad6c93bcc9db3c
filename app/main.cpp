// Program entry: the real backends wired to the intro window.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "app/command_line.h"
#include "app/config_form.h"
#include "app/fltk_boxes.h"
#include "assets/embedded.h"
#include "intro/main_form.h"
#include "intro/message_loop.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sound/device_sound_library.h"

int main(int argc, char** argv) {
  // Any option (a recording, the help) runs before SDL or FLTK is touched.
  if (argc > 1) return RunCommandLine(argc, argv);
  FltkMessageBoxes boxes;
  // The window, its keys and its timers need SDL's video; sound and the
  // joystick start on their own and may be missing.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    boxes.ShowError(SDL_GetError(), kApplicationTitle);
    return 1;
  }
  int exitCode = 0;
  try {
    // The dialog comes first and needs only itself: the window, its renderer
    // and the audio device are made on first use, after Start.
    TConfigForm configForm([] { return SdlWindow::DisplayWorkArea(SdlWindow::kDisplay); });
    SdlWindow window(kApplicationTitle);
    SdlDraw draw(window);
    SdlEvents events(draw);
    SdlTextRenderer text(EmbeddedAsset("fonts/canvas.ttf"));
    SdlInput input;
    window.WhenMade([&input](SDL_Window* made) { input.SetWindow(made); });
    SdlAudioDevice audio;
    DeviceSoundLibrary sound(audio);
    exitCode = RunProgram(boxes, {draw, text, window, input, audio, sound, configForm}, events);
  } catch (const std::exception& e) {
    boxes.ShowError(e.what(), kApplicationTitle);
    exitCode = 1;
  }
  SDL_Quit();
  return exitCode;
}
