#pragma once
// The desktop's presenting, apart from its window: the back buffer's
// streaming texture on an SDL renderer, in the surface's own format (16 bits
// in full screen, 32 in a window), and the drawing error with SDL's reason.

#include <SDL.h>

#include "platform/backends/draw_backend.h"

// Throws EDirectDrawError: `what`, then SDL's last error.
[[noreturn]] void ThrowSdlDrawError(const char* what);

class BackBufferTexture {
 public:
  BackBufferTexture() = default;
  // Destroy it before its renderer; this only lets go of what is left.
  ~BackBufferTexture() { Destroy(); }
  BackBufferTexture(const BackBufferTexture&) = delete;
  BackBufferTexture& operator=(const BackBufferTexture&) = delete;

  // Makes it for a back buffer of `mode`; false (and no texture) when SDL
  // cannot.
  bool Make(SDL_Renderer* renderer, bool fullScreen, const DisplayMode& mode);
  void Destroy();
  // The back buffer's pixels into the texture.
  void Update(const Surface& back);

  SDL_Texture* Get() const { return texture_; }
  explicit operator bool() const { return texture_ != nullptr; }

 private:
  SDL_Texture* texture_ = nullptr;
};
