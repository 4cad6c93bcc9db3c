// Program entry: the real backends wired to the intro window.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/config_form.h"
#include "app/fltk_boxes.h"
#include "assets/catalogue.h"
#include "assets/embedded.h"
#include "intro/main_form.h"
#include "intro/message_loop.h"
#include "platform/dib.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sound/device_sound_library.h"

namespace {

// The gift box of the art, centred on a square with its key colour clear:
// the window's icon, the same picture as the program file's icon.
std::vector<std::uint32_t> GiftIcon(int& side) {
  const PictureEntry& entry = kScenePictures[kPodarok];
  const TDIB dib = TDIB::FromBmp(EmbeddedAsset(std::string("pictures/") + entry.name + ".bmp"));
  side = std::max(dib.Width(), dib.Height());
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(side) * side, 0);
  const int left = (side - dib.Width()) / 2, top = (side - dib.Height()) / 2;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      const Rgb c = dib.Pixel(x, y);
      if (c == entry.key) continue;
      argb[static_cast<std::size_t>(y + top) * side + (x + left)] =
          0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
    }
  }
  return argb;
}

}  // namespace

// SDL's Windows entry calls this with UTF-8 arguments.
int main(int argc, char** argv) {
  // Any option (a recording, the help) runs before SDL or FLTK is touched.
  if (argc > 1) return RunCommandLine(argc, argv);
  RequestPerMonitorDpiAwareness();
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
    int iconSide = 0;
    const std::vector<std::uint32_t> icon = GiftIcon(iconSide);
    window.SetIcon(icon, iconSide, iconSide);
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
