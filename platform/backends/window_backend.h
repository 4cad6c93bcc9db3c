#pragma once
// The intro window as the system shows it: caption, border, placement and
// cursor.

#include <optional>
#include <string_view>

enum class BorderStyle { Single, None, Sizeable };

struct WindowPlacement {
  int left = 0, top = 0, width = 0, height = 0;
  bool maximized = false, minimized = false;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void SetBorderStyle(BorderStyle style) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  // Outer size (borders and caption included) and position on the screen.
  virtual int OuterWidth() = 0;
  virtual int OuterHeight() = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  virtual void MoveTo(int left, int top) = 0;
  // Placement as the system records it; nothing when it cannot be read.
  virtual std::optional<WindowPlacement> GetPlacement() = 0;
  virtual void SetPlacement(const WindowPlacement& placement) = 0;
  // Makes the window visible; it is created hidden.
  virtual void Show() = 0;
};
