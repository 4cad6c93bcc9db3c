/*
 * Turns SDL's queue into the loop's events, at most one per Poll. Messages without a counterpart
 * are dropped, and exposure or size changes are answered on the spot by a repaint, so the loop
 * does not see them.
 */
#include "platform/drivers/sdl/sdl_events.h"

#include <SDL.h>

#include "platform/drivers/sdl/sdl_draw.h"
#include "platform/drivers/sdl/sdl_keys.h"

bool SdlEvents::Poll(AppEvent& event) {
  // Asked before the queue is read, so while it holds true, queued events stay where they are.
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
      case SDL_KEYDOWN:
        if (KeyDownEvent(e.key, event)) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// Given no event to fill, SDL leaves the one that ends the wait in the queue for the next Poll.
void SdlEvents::Wait(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

std::uint64_t SdlEvents::NowMs() { return SDL_GetTicks64(); }
