/*
 * Asks an X11 window manager for a window's frame; other window systems get nullopt.
 */
#include "platform/drivers/sdl/sdl_wm_frame.h"

#include <SDL.h>
#include <SDL_syswm.h>

std::optional<FrameExtents> WindowManagerFrame(SDL_Window* window, [[maybe_unused]] int timeoutMs) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo checks this version, so it is filled in first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return std::nullopt;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    return RequestFrameExtents(info.info.x11.display, info.info.x11.window, timeoutMs);
  }
#endif
  return std::nullopt;
}
