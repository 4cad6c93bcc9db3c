#pragma once
// A window on SDL2 whose client area is the picture's size times the
// display's whole scale factor, fixed single border until the full-screen
// switch makes it sizeable. It is made on first use, not when the object
// is: a dialog may come first and need none of it. It opens on the primary
// display (SDL's display 0), the one such a dialog is centred on too.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/backends/window_backend.h"

// Asks for sharp pixels on dense displays: Windows otherwise enlarges a
// window made for 96 dpi as a blurred bitmap. Per monitor, for the whole
// process, so the setup dialog is covered too: call it before SDL_Init and
// before any window. Other systems need nothing.
void RequestPerMonitorDpiAwareness();

class SdlWindow : public WindowBackend {
 public:
  static constexpr int kDisplay = 0;  // SDL lists the primary display first

  // `clientWidth` x `clientHeight`: the picture's size in its own pixels.
  SdlWindow(const char* caption, int clientWidth, int clientHeight)
      : caption_(caption), clientWidth_(clientWidth), clientHeight_(clientHeight) {}
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The window, made (hidden) on the first call; throws std::runtime_error
  // when SDL cannot make it.
  SDL_Window* Handle();
  // Runs `made` with the window as soon as it is made (the renderer, which
  // must come before the window is first shown; the input's focus).
  void WhenMade(std::function<void(SDL_Window*)> made) { whenMade_.push_back(std::move(made)); }
  // Whole factor by which the picture is enlarged on a dense display.
  int Scale() const { return scale_; }
  // That factor for a display: its density over 96 dpi, rounded down (2 at
  // 192 dpi, 1 at 144), so that every pixel becomes a square of whole
  // pixels; the setup dialog takes it too.
  static int DisplayScale(int display);

  // The usable area of a display, with its origin; the whole display where
  // the system does not say.
  static ScreenArea DisplayWorkArea(int display);
  // The icon of the window's frame and the taskbar: rows of 0xAARRGGBB,
  // applied when the window is made (or at once, if it is).
  void SetIcon(std::span<const std::uint32_t> argb, int width, int height);

  void SetCaption(std::string_view caption) override;
  void SetBorderStyle(BorderStyle style) override;
  void SetCursorVisible(bool visible) override;
  int OuterWidth() override;
  int OuterHeight() override;
  ScreenArea WorkArea() override { return DisplayWorkArea(kDisplay); }
  void MoveTo(int left, int top) override;
  std::optional<WindowPlacement> GetPlacement() override;
  void SetPlacement(const WindowPlacement& placement) override;
  void* SystemHandle() override { return Handle(); }
  void Show() override;

 private:
  void ApplyIcon();
  struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
  };
  Borders FrameBorders();

  std::string caption_;
  int clientWidth_, clientHeight_;  // pixels at scale 1
  SDL_Window* window_ = nullptr;
  std::vector<std::function<void(SDL_Window*)>> whenMade_;
  std::vector<std::uint32_t> icon_;  // 0xAARRGGBB rows
  int iconWidth_ = 0, iconHeight_ = 0;
  int scale_ = 1;
  bool shown_ = false;
  bool Frameless() const;

  Borders unmappedFrame_;  // the frame the window manager will put around it
  // The frame it had before it went without one, and where it was placed
  // since (its frame's corner): where the frame goes when it comes back.
  std::optional<Borders> lastFrame_;
  std::optional<ScreenPoint> framelessCorner_;
};
