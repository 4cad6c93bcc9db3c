// The intro in a page. The page (web/index.html) shows the setup dialog in
// HTML, with the program's words written into it when it was built; Start
// puts the seven modules into the program's current folder and calls
// intro_web_start, which builds the intro window on the page's drivers and
// hands the loop to the browser: each animation frame steps the session
// once, every k-th of them above 85 Hz as on the desktop. Boxes are the
// page's dialogs, and the loop waits while one is open; the sound waits
// for the last of the start-up boxes, as on the desktop, where they come
// before the music. ESC (or a failed start) ends it: the loop stops, the
// sound closes and the page shows its closing words.
#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>

#include "assets/embedded.h"
#include "intro/intro_session.h"
#include "platform/drivers/offscreen/answering_setup_dialog.h"
#include "platform/drivers/offscreen/mask_text.h"
#include "platform/drivers/sdl/sdl_audio.h"
#include "platform/drivers/sound/device_sound_library.h"
#include "platform/drivers/web/web_boxes.h"
#include "platform/drivers/web/web_draw.h"
#include "platform/drivers/web/web_events.h"
#include "platform/drivers/web/web_input.h"
#include "platform/drivers/web/web_page.h"
#include "platform/drivers/web/web_window.h"
#include "platform/engine/frame_pacer.h"

namespace {

constexpr int kPageAudioBufferFrames = 2048;  // sample frames, at the music's rate

// Everything the intro runs on in the page, made when Start is pressed.
struct WebProgram {
  WebWindow window{kApplicationTitle, kIntroSurfaceMode.width, kIntroSurfaceMode.height};
  WebDraw draw{window};
  MaskTextRenderer text{CanvasTextMasks()};
  WebInput input;
  // The page mixes on the thread that also draws: a buffer of some 90 ms
  // keeps the music whole through a slow frame.
  SdlAudioDevice audio{kPageAudioBufferFrames};
  DeviceSoundLibrary sound{audio};
  AnsweringSetupDialog setup;  // the page's dialog was answered with Start
  WebMessageBoxes boxes;
  WebEvents events;
  std::unique_ptr<IntroSession> session;
  bool soundHeld = false;  // until the start-up boxes are dismissed
  RefreshCallbackPacer refresh;

  IntroDrivers Drivers() { return {draw, text, window, input, audio, sound, setup, boxes, events}; }
};

std::unique_ptr<WebProgram> program;

void End() {
  emscripten_cancel_main_loop();
  // The window's close handler has freed the music; the device closes
  // with the rest.
  program.reset();
  SDL_Quit();
  WebPage::Ended();
}

void AnimationFrame() {
  WebProgram& p = *program;
  p.refresh.Refresh(emscripten_get_now());
  if (p.boxes.AnyOpen()) return;
  if (!p.session->Running()) {
    End();
    return;
  }
  // Above 85 Hz a frame spans k refreshes, so the motion keeps its pace.
  if (!p.refresh.FrameDue()) return;
  p.session->StepFrame();
  if (!p.session->Running() && !p.boxes.AnyOpen()) End();
}

}  // namespace

extern "C" {

// Start was pressed and the modules are in the current folder: the intro
// window is made (its music starts, its boxes show) and the loop begins.
EMSCRIPTEN_KEEPALIVE void intro_web_start() {
  if (program) return;
  program = std::make_unique<WebProgram>();
  WebProgram& p = *program;
  p.session = std::make_unique<IntroSession>(p.Drivers());
  // The music started behind the start-up boxes; nothing has played yet,
  // since the page's sound only runs once this call returns.
  p.soundHeld = p.boxes.AnyOpen();
  p.audio.Hold(p.soundHeld);
  emscripten_set_main_loop(AnimationFrame, 0, 0);
}

EMSCRIPTEN_KEEPALIVE void intro_web_box_dismissed() {
  if (!program) return;
  WebProgram& p = *program;
  p.boxes.Dismissed();
  if (p.soundHeld && !p.boxes.AnyOpen()) {
    p.soundHeld = false;
    p.audio.Hold(false);
  }
}

// A key of the page's own (the touch panel's end button): pressed once.
EMSCRIPTEN_KEEPALIVE void intro_web_key(int key) {
  if (program) program->events.Push({AppEvent::Kind::KeyDown, key, false});
}

// A touch control holds a virtual key down or lets it go.
EMSCRIPTEN_KEEPALIVE void intro_web_touch_key(int key, int down) {
  if (program) program->input.SetTouchKey(key, down != 0);
}

// The page is active (focused and shown) or not. Going away lets go of
// every key held, whose releases the page will never see: the intro sees
// them now.
EMSCRIPTEN_KEEPALIVE void intro_web_active(int active) {
  if (active == 0) SDL_ResetKeyboard();
  if (!program) return;
  program->input.SetActive(active != 0);
  program->events.SetActive(active != 0);
}

// The page's full-screen button: the intro's own Alt+Enter.
EMSCRIPTEN_KEEPALIVE void intro_web_switch_full_screen() {
  if (program) program->events.Push({AppEvent::Kind::KeyDown, kFullScreenKey, true});
}

// The browser's full screen came or went (the browser's own Esc leaves
// it): when the intro stands otherwise, it switches too.
EMSCRIPTEN_KEEPALIVE void intro_web_full_screen_changed(int on) {
  if (!program || !program->session->Running()) return;
  if (program->session->FullScreen() != (on != 0)) intro_web_switch_full_screen();
}

}  // extern "C"

int main() {
  // Video and events start with the page; sound, joysticks and the window
  // come after Start.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    WebPage::ShowBox(kApplicationTitle, SDL_GetError());
    return 1;
  }
  return 0;
}
