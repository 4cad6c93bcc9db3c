#pragma once
// Presenting in a page: SDL's software renderer draws the back buffer one to
// one into the canvas, which the page scales by whole numbers with sharp
// pixels (CSS), in a window and in the browser's full screen alike; full
// screen only changes the pixel format, as on the desktop. Nothing paces
// here: the browser's animation frames do.

#include <SDL.h>

#include <vector>

#include "platform/backends/draw_backend.h"
#include "platform/drivers/sdl/sdl_texture.h"

class WebWindow;

class WebDraw : public DrawBackend {
 public:
  explicit WebDraw(WebWindow& window) : window_(window) {}
  ~WebDraw() override;
  WebDraw(const WebDraw&) = delete;
  WebDraw& operator=(const WebDraw&) = delete;

  // The canvas's own size in 16 bits: the page scales it to the screen.
  std::vector<DisplayMode> DisplayModes() override;
  PixelFormat DesktopFormat() override { return PixelFormat::XRGB8888; }
  void Open(bool fullScreen, const DisplayMode& mode) override;
  void Close() override;
  bool SurfacesLost() override { return false; }
  bool RestoreSurfaces() override { return true; }
  void Present(const Surface& backBuffer) override;
  int ControlWidth() override;
  int ControlHeight() override;

 private:
  WebWindow& window_;
  SDL_Renderer* renderer_ = nullptr;
  BackBufferTexture texture_;
};
