#pragma once
// The frame the window manager will put around an SDL window that is not yet
// shown: asked of an X11 window manager; nothing on other systems. Kept in
// a file of its own so that the window system's headers (and their macros)
// stay out of the rest of the driver.

#include <optional>

#include "platform/drivers/x11/x11_frame.h"

struct SDL_Window;

std::optional<FrameExtents> WindowManagerFrame(SDL_Window* window, int timeoutMs);
