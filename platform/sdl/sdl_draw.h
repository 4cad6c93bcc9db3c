#pragma once
// Presenting the back buffer on SDL2: a renderer with vsync, a streaming
// texture drawn with nearest sampling, black around it. Where presents come
// back faster than the display refreshes (no vsync in effect), frames are
// paced by sleeping to the refresh rate.

#include <SDL.h>

#include <cstdint>

#include "platform/dxdraw.h"

class SdlWindow;

class SdlDraw : public DrawBackend {
 public:
  explicit SdlDraw(SdlWindow& window);
  ~SdlDraw() override;
  SdlDraw(const SdlDraw&) = delete;
  SdlDraw& operator=(const SdlDraw&) = delete;

  std::vector<DisplayMode> DisplayModes() override;
  PixelFormat DesktopFormat() override { return PixelFormat::XRGB8888; }
  void Open(bool fullScreen, const DisplayMode& mode) override;
  void Close() override;
  bool SurfacesLost() override { return false; }
  bool RestoreSurfaces() override { return true; }
  void Present(const Surface& backBuffer) override;
  int ControlWidth() override;
  int ControlHeight() override;

  // The system asks for the window to be drawn again: the last frame is
  // shown once more, without waiting.
  void Repaint();
  // Frames presented so far; for measuring the pace.
  std::uint64_t Presents() const { return presents_; }

 private:
  void Draw();
  void Pace();

  SdlWindow& window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool fullScreen_ = false;
  DisplayMode mode_;
  std::uint64_t lastPresent_ = 0;  // performance-counter ticks
  std::uint64_t presents_ = 0;
};
