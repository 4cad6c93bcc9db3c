#pragma once
// The intro window as the system shows it: caption, border, placement and
// cursor.

#include <optional>
#include <string_view>

#include "platform/engine/placement.h"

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
  // Outer size (borders and caption included), known before the window is
  // first shown, and position on the desktop.
  virtual int OuterWidth() = 0;
  virtual int OuterHeight() = 0;
  // The usable part (task bars and docks left out) of the display the window
  // opens on: the screen it is centred on.
  virtual ScreenArea WorkArea() = 0;
  virtual void MoveTo(int left, int top) = 0;
  // Placement as the system records it; nothing when it cannot be read.
  virtual std::optional<WindowPlacement> GetPlacement() = 0;
  virtual void SetPlacement(const WindowPlacement& placement) = 0;
  // The system's own handle of the window (what the sound library may be
  // told about), the window made hidden on the first call; null where the
  // window has none.
  virtual void* SystemHandle() = 0;
  // Makes the window visible; it is created hidden.
  virtual void Show() = 0;
};
