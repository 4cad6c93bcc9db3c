#include "platform/drivers/web/web_draw.h"

#include <string>

#include "platform/drivers/web/web_window.h"

namespace {

constexpr int kFullScreenBits = 16;

[[noreturn]] void Fail(const char* what) {
  throw EDirectDrawError(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

WebDraw::~WebDraw() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
}

std::vector<DisplayMode> WebDraw::DisplayModes() {
  return {{window_.ClientWidth(), window_.ClientHeight(), kFullScreenBits}};
}

void WebDraw::Open(bool fullScreen, const DisplayMode& mode) {
  if (renderer_ == nullptr) {
    // The canvas's 2D context: in every browser, and quick for a picture
    // this small.
    renderer_ = SDL_CreateRenderer(window_.Handle(), -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) Fail("The drawing surface cannot be made");
  }
  const Uint32 format = fullScreen ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
  texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, mode.width, mode.height);
  if (texture_ == nullptr) Fail("The drawing surface cannot be made");
}

void WebDraw::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void WebDraw::Present(const Surface& back) {
  if (texture_ == nullptr) return;
  SDL_UpdateTexture(texture_, nullptr, back.pixels, back.pitch);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

int WebDraw::ControlWidth() { return window_.ClientWidth(); }

int WebDraw::ControlHeight() { return window_.ClientHeight(); }
