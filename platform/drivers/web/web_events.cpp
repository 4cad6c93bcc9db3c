/*
 * Poll empties SDL's queue before it hands out the page's own events, one per call and in the
 * order pushed.
 */
#include "platform/drivers/web/web_events.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/drivers/sdl/sdl_keys.h"

bool WebEvents::Poll(AppEvent& event) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      event = {AppEvent::Kind::Close};
      return true;
    }
    // A key event that KeyDownEvent declines is dropped, and the loop reads on.
    if (e.type == SDL_KEYDOWN && KeyDownEvent(e.key, event)) return true;
  }
  if (pushed_.empty()) return false;
  event = pushed_.front();
  pushed_.pop_front();
  return true;
}

std::uint64_t WebEvents::NowMs() { return static_cast<std::uint64_t>(emscripten_get_now()); }

void WebEvents::SetActive(bool active) {
  // Starts out active, so a first report of true pushes nothing.
  if (active == active_) return;
  active_ = active;
  Push({active ? AppEvent::Kind::Activate : AppEvent::Kind::Deactivate});
}
