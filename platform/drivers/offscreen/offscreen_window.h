#pragma once
// A window that is never on a screen: caption, border, cursor and placement
// are kept, for whoever drives the intro to read, and otherwise go nowhere.

#include <string>

#include "platform/backends/window_backend.h"

class OffscreenWindow : public WindowBackend {
 public:
  // The frame a desktop puts around a client area: 3 pixels on either side
  // and a 22-pixel caption above the 3-pixel top edge.
  static constexpr int kFrameWidth = 6, kFrameHeight = 25;  // pixels
  // An imagined screen for the centring rule.
  static constexpr ScreenArea kScreen{0, 0, 1920, 1080};

  // `clientWidth` x `clientHeight`: the window's inside, without its frame.
  OffscreenWindow(int clientWidth, int clientHeight)
      : placement{0, 0, clientWidth + kFrameWidth, clientHeight + kFrameHeight} {}

  void SetCaption(std::string_view text) override { caption = text; }
  void SetBorderStyle(BorderStyle style) override { border = style; }
  void SetCursorVisible(bool visible) override { cursorVisible = visible; }
  int OuterWidth() override { return placement.width; }
  int OuterHeight() override { return placement.height; }
  ScreenArea WorkArea() override { return workArea; }
  void MoveTo(int left, int top) override { placement.left = left, placement.top = top; }
  std::optional<WindowPlacement> GetPlacement() override { return placement; }
  void SetPlacement(const WindowPlacement& p) override { placement = p; }
  void* SystemHandle() override { return nullptr; }
  void Show() override { shown = true; }

  std::string caption;
  BorderStyle border = BorderStyle::Single;
  bool cursorVisible = true;
  bool shown = false;
  ScreenArea workArea = kScreen;
  WindowPlacement placement;  // the outer frame's
};
