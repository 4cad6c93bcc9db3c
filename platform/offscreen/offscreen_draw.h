#pragma once
// Presenting without a display: each finished back buffer goes to a handler
// (the video encoder) instead of a window. Nothing paces it; the frames are
// as fast as the handler takes them.

#include <functional>
#include <vector>

#include "platform/backends/draw_backend.h"

class OffscreenDraw : public DrawBackend {
 public:
  using FrameHandler = std::function<void(const Surface& backBuffer)>;

  // `controlWidth` x `controlHeight`: the drawing control's size, which the
  // back buffer is centred in on a screen; here only reported.
  OffscreenDraw(FrameHandler onPresent, int controlWidth, int controlHeight);

  // A window in the 32-bit desktop format; full screen is never asked for.
  std::vector<DisplayMode> DisplayModes() override;
  PixelFormat DesktopFormat() override { return PixelFormat::XRGB8888; }
  void Open(bool /*fullScreen*/, const DisplayMode& /*mode*/) override {}
  void Close() override {}
  bool SurfacesLost() override { return false; }
  bool RestoreSurfaces() override { return true; }
  void Present(const Surface& backBuffer) override { onPresent_(backBuffer); }
  int ControlWidth() override { return controlWidth_; }
  int ControlHeight() override { return controlHeight_; }

 private:
  FrameHandler onPresent_;
  int controlWidth_, controlHeight_;
};
