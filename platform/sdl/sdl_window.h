#pragma once
// The intro window on SDL2: created hidden, 320 x 240 client pixels times the
// display's whole scale factor, fixed single border until the full-screen
// switch makes it sizeable.

#include <SDL.h>

#include <cstdint>
#include <span>

#include "platform/window.h"

// Asks for sharp pixels on dense displays: Windows otherwise enlarges a
// window made for 96 dpi as a blurred bitmap. Per monitor, for the whole
// process, so the setup dialog is covered too: call it before SDL_Init and
// before any window. Other systems need nothing.
void RequestPerMonitorDpiAwareness();

class SdlWindow : public WindowBackend {
 public:
  static constexpr int kClientWidth = 320;   // pixels
  static constexpr int kClientHeight = 240;  // pixels

  // Throws std::runtime_error when SDL cannot make a window.
  explicit SdlWindow(const char* caption);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  // Whole factor by which the picture is enlarged on a dense display.
  int Scale() const { return scale_; }

  // The icon of the window's frame and the taskbar: rows of 0xAARRGGBB.
  void SetIcon(std::span<const std::uint32_t> argb, int width, int height);

  void SetCaption(std::string_view caption) override;
  void SetBorderStyle(BorderStyle style) override;
  void SetCursorVisible(bool visible) override;
  int OuterWidth() override;
  int OuterHeight() override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  void MoveTo(int left, int top) override;
  std::optional<WindowPlacement> GetPlacement() override;
  void SetPlacement(const WindowPlacement& placement) override;
  void Show() override;

 private:
  struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
  };
  Borders FrameBorders() const;

  SDL_Window* window_ = nullptr;
  int scale_ = 1;
};
