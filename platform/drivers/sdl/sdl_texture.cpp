/*
 * Hands the finished back buffer to the renderer through one streaming texture, which Make
 * replaces and Update refills whole.
 */
#include "platform/drivers/sdl/sdl_texture.h"

#include <string>

void ThrowSdlDrawError(const char* what) {
  throw EDirectDrawError(std::string(what) + ": " + SDL_GetError());
}

bool BackBufferTexture::Make(SDL_Renderer* renderer, bool fullScreen, const DisplayMode& mode) {
  Destroy();
  // SDL_UpdateTexture copies rows without converting them, so this must match the back buffer's
  // own pixel layout.
  const Uint32 format = fullScreen ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
  texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, mode.width, mode.height);
  return texture_ != nullptr;
}

void BackBufferTexture::Destroy() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void BackBufferTexture::Update(const Surface& back) {
  SDL_UpdateTexture(texture_, nullptr, back.pixels, back.pitch);
}
