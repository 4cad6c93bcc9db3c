// Program entry: the real backends wired to the intro window.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/config_form.h"
#include "app/end_request.h"
#ifdef INTRO_RECORD
#include "app/recorder.h"
#endif
#include "assets/embedded.h"
#include "intro/intro_session.h"
#include "platform/drivers/fltk/fltk_boxes.h"
#include "platform/drivers/fltk/fltk_sync.h"
#include "platform/drivers/sdl/sdl_audio.h"
#include "platform/drivers/sdl/sdl_draw.h"
#include "platform/drivers/sdl/sdl_events.h"
#include "platform/drivers/sdl/sdl_input.h"
#include "platform/drivers/sdl/sdl_text.h"
#include "platform/drivers/sdl/sdl_window.h"
#include "platform/drivers/sound/device_sound_library.h"

namespace {

// Starts SDL's video, with its events and timers. On X11 it starts on a
// second thread, beside the making of the setup dialog: both wait mostly on
// the display server, so together they take little longer than one. On
// Windows SDL's video belongs to the thread that starts it, so it starts at
// once, on this one.
class SdlStart {
 public:
  SdlStart() {
#ifdef _WIN32
    Run();
#else
    thread_ = std::thread([this] { Run(); });
#endif
  }
  ~SdlStart() { Wait(); }
  SdlStart(const SdlStart&) = delete;
  SdlStart& operator=(const SdlStart&) = delete;

  // Waits for the start; SDL's error when it failed, empty when it started.
  const std::string& Wait() {
    if (thread_.joinable()) thread_.join();
    return error_;
  }

 private:
  void Run() {
    // The window, its keys and its timers need SDL's video; sound and the
    // joystick start on their own and may be missing.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      const char* error = SDL_GetError();  // kept per thread
      error_ = *error != '\0' ? error : "SDL cannot start";
    }
  }

  std::thread thread_;
  std::string error_;
};

// What the options say to a person: on the terminal, or in a box where the
// program has no terminal (Windows starts it without a console).
void Tell(const std::string& text, [[maybe_unused]] bool error) {
#ifdef _WIN32
  FltkMessageBoxes().ShowError(text, "mini-intro");
#else
  std::fputs(text.c_str(), error ? stderr : stdout);
#endif
}

// Runs the options given; returns the exit code: 0 done, 1 failed, 2
// options not understood.
int RunOptions(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Help:
      Tell(UsageText(), false);
      return 0;
    case CommandLine::Action::Record:
#ifdef INTRO_RECORD
      return RecordIntro(line.record);
#else
      Tell("mini-intro: this build cannot record; --record is left out of it.\n", true);
      return 2;
#endif
    default:
      Tell("mini-intro: " + line.error + "\n\n" + UsageText(), true);
      return 2;
  }
}

// The intro's drivers on the desktop: SDL's window, drawing, events, input
// and audio, the canvas font, the sound library, the FLTK dialog and boxes.
// The window, its renderer and the audio device are made on first use.
struct DesktopDrivers {
  DesktopDrivers(TConfigForm& dialog, FltkMessageBoxes& messageBoxes) : setup(dialog), boxes(messageBoxes) {
    const WindowIcon icon = IntroWindowIcon();
    window.SetIcon(icon.argb, icon.side, icon.side);
    window.WhenMade([this](SDL_Window* made) { input.SetWindow(made); });
  }
  IntroDrivers Bundle() { return {draw, text, window, input, audio, sound, setup, boxes, events}; }

  SdlWindow window{kApplicationTitle, kIntroSurfaceMode.width, kIntroSurfaceMode.height};
  SdlDraw draw{window};
  SdlEvents events{draw, EndRequested};
  SdlTextRenderer text{CanvasFont()};
  SdlInput input;
  SdlAudioDevice audio;
  DeviceSoundLibrary sound{audio};
  TConfigForm& setup;
  FltkMessageBoxes& boxes;
};

}  // namespace

// SDL's Windows entry calls this with UTF-8 arguments.
int main(int argc, char** argv) {
  // Options (a recording, the help) run before SDL or FLTK is touched; any
  // other argument (a file dropped on the program) is let be.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (const CommandLine line = ParseCommandLine(args); line.action != CommandLine::Action::Intro) {
    return RunOptions(line);
  }
  // SIGTERM and SIGINT end the program wherever it is; SDL leaves them to us.
  InstallEndRequest();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  RequestPerMonitorDpiAwareness();
  AllowDisplayThreads();
  FltkMessageBoxes boxes(EndRequested);
  int exitCode = 0;
  try {
    // The dialog comes first and needs of SDL only the work area it is
    // centred on: it is made while SDL starts. The window, its renderer and
    // the audio device are made on first use, after Start.
    SdlStart sdl;
    TConfigForm configForm([] { return SdlWindow::DisplayWorkArea(SdlWindow::kDisplay); },
                           [] { return SdlWindow::DisplayScale(SdlWindow::kDisplay); }, EndRequested);
    configForm.Prepare();
    if (const std::string& error = sdl.Wait(); !error.empty()) {
      boxes.ShowError(error, kApplicationTitle);
      return 1;
    }
    DesktopDrivers drivers(configForm, boxes);
    exitCode = RunProgram(drivers.Bundle());
  } catch (const std::exception& e) {
    boxes.ShowError(e.what(), kApplicationTitle);
    exitCode = 1;
  }
  SDL_Quit();
  return exitCode;
}
