#pragma once
// Presenting in a page: the back buffer goes one to one onto the canvas's 2D
// context as an image of bytes (red, green, blue, opaque), which the page
// scales by whole numbers with sharp pixels (CSS), in a window and in the
// browser's full screen alike; full screen only changes the back buffer's
// pixel format, as on the desktop. SDL's renderer is not used: it would
// carry every blitter and blender of SDL into the page for one copy. Nothing
// paces here: the browser's animation frames do.

#include <cstdint>
#include <vector>

#include "platform/backends/draw_backend.h"

class WebWindow;

class WebDraw : public DrawBackend {
 public:
  explicit WebDraw(WebWindow& window) : window_(window) {}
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
  int width_ = 0, height_ = 0;         // of the open back buffer; 0 when closed
  std::vector<std::uint32_t> canvas_;  // its pixels as the canvas takes them
};
