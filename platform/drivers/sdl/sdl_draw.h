#pragma once
// Presenting the back buffer on SDL2: a renderer with vsync, a streaming
// texture drawn with nearest sampling, black around it. Frames are paced to
// the refresh rate of the desktop the window is on (FramePacer): by sleeping
// where presents come back faster, and to every k-th refresh above 85 Hz.
//
// Diagnostic, off by default: when the environment variable
// INTRO_PRESENT_LOG names a file (like SDL's own SDL_* variables, a setting
// of this layer for measuring, not of the program), each present's
// steady-clock times in nanoseconds are written to it, one present per line:
// when the frame was handed to the renderer, and when the present returned.

#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "platform/backends/draw_backend.h"
#include "platform/drivers/sdl/sdl_texture.h"
#include "platform/engine/frame_pacer.h"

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

 private:
  void Draw();
  // The desktop's refresh rate on the window's display, 0 when unknown.
  int RefreshRate() const;

  SdlWindow& window_;
  SDL_Renderer* renderer_ = nullptr;
  BackBufferTexture texture_;
  bool fullScreen_ = false;
  DisplayMode mode_;
  SteadyPaceClock clock_;
  FramePacer pacer_{clock_};
  std::FILE* presentLog_ = nullptr;
};
