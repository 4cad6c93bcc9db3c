#pragma once
// Presenting without a display: the back buffer is drawn in memory and each
// finished frame is only counted; whoever drives the intro takes the
// picture from it (IntroSession). Nothing paces it: the frames come as fast
// as they are asked for.

#include <vector>

#include "platform/backends/draw_backend.h"

class OffscreenDraw : public DrawBackend {
 public:
  // `width` x `height`: the drawing control's size, which the back buffer is
  // centred in on a screen; here only reported.
  OffscreenDraw(int width, int height) : controlWidth(width), controlHeight(height) {}

  // A window in the 32-bit desktop format, and a full screen of the
  // control's size in 16 bits.
  std::vector<DisplayMode> DisplayModes() override { return {{controlWidth, controlHeight, kModeBits}}; }
  PixelFormat DesktopFormat() override { return PixelFormat::XRGB8888; }
  void Open(bool fullScreenMode, const DisplayMode& mode) override {
    open = true;
    fullScreen = fullScreenMode;
    openedMode = mode;
  }
  void Close() override { open = false; }
  bool SurfacesLost() override { return false; }
  bool RestoreSurfaces() override { return true; }
  void Present(const Surface& /*backBuffer*/) override { ++presents; }
  int ControlWidth() override { return controlWidth; }
  int ControlHeight() override { return controlHeight; }

  // What it was told, for whoever drives it.
  int controlWidth, controlHeight;
  bool open = false;
  bool fullScreen = false;
  DisplayMode openedMode;
  int presents = 0;

 private:
  static constexpr int kModeBits = 16;  // the one full-screen mode offered
};
