#pragma once
// The intro window on SDL2: 320 x 240 client pixels times the display's whole
// scale factor, fixed single border until the full-screen switch makes it
// sizeable. It is made on first use, not when the object is: the setup
// dialog comes first and needs none of it. It opens on the primary display
// (SDL's display 0), the one the setup dialog is centred on too.

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

class SdlWindow : public WindowBackend {
 public:
  static constexpr int kClientWidth = 320;   // pixels
  static constexpr int kClientHeight = 240;  // pixels
  static constexpr int kDisplay = 0;         // SDL lists the primary display first

  explicit SdlWindow(const char* caption) : caption_(caption) {}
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

  // The usable area of a display, with its origin; the whole display where
  // the system does not say.
  static ScreenArea DisplayWorkArea(int display);

  void SetCaption(std::string_view caption) override;
  void SetBorderStyle(BorderStyle style) override;
  void SetCursorVisible(bool visible) override;
  int OuterWidth() override;
  int OuterHeight() override;
  ScreenArea WorkArea() override { return DisplayWorkArea(kDisplay); }
  void MoveTo(int left, int top) override;
  std::optional<WindowPlacement> GetPlacement() override;
  void SetPlacement(const WindowPlacement& placement) override;
  void Show() override;

 private:
  struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
  };
  Borders FrameBorders();

  std::string caption_;
  SDL_Window* window_ = nullptr;
  std::vector<std::function<void(SDL_Window*)>> whenMade_;
  int scale_ = 1;
  bool shown_ = false;
  Borders unmappedFrame_;  // the frame the window manager will put around it
};
