#include "platform/drivers/sdl/sdl_events.h"

#include <SDL.h>

#include "platform/drivers/sdl/sdl_draw.h"
#include "platform/drivers/sdl/sdl_keys.h"

bool SdlEvents::Poll(AppEvent& event) {
  if (endRequested_ && endRequested_()) {
    event = {AppEvent::Kind::Close};
    return true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        event = {AppEvent::Kind::Close};
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            event = {AppEvent::Kind::Close};
            return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            event = {AppEvent::Kind::Activate};
            return true;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            event = {AppEvent::Kind::Deactivate};
            return true;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            draw_.Repaint();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN: {
        // A held key repeats; the window's keys act once per press.
        if (e.key.repeat != 0) break;
        const bool numLock = (SDL_GetModState() & KMOD_NUM) != 0;
        event = {AppEvent::Kind::KeyDown, VirtualKeyOfScancode(e.key.keysym.scancode, numLock),
                 (e.key.keysym.mod & KMOD_ALT) != 0};
        return true;
      }
      default:
        break;
    }
  }
  return false;
}

void SdlEvents::Wait(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

std::uint64_t SdlEvents::NowMs() { return SDL_GetTicks64(); }
