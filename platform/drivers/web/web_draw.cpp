#include "platform/drivers/web/web_draw.h"

#include "platform/drivers/web/web_window.h"

namespace {

constexpr int kFullScreenBits = 16;

}  // namespace

WebDraw::~WebDraw() {
  texture_.Destroy();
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
    if (renderer_ == nullptr) ThrowSdlDrawError("The drawing surface cannot be made");
  }
  if (!texture_.Make(renderer_, fullScreen, mode)) ThrowSdlDrawError("The drawing surface cannot be made");
}

void WebDraw::Close() { texture_.Destroy(); }

void WebDraw::Present(const Surface& back) {
  if (!texture_) return;
  texture_.Update(back);
  SDL_RenderCopy(renderer_, texture_.Get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

int WebDraw::ControlWidth() { return window_.ClientWidth(); }

int WebDraw::ControlHeight() { return window_.ClientHeight(); }
