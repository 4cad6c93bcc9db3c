#pragma once
// The intro window as the system shows it: caption, border, placement,
// cursor, and the placement memory of the window base.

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

// Rounds to the nearest integer, ties to the even one.
int RoundHalfEven(double value);

// left := R(screen / 2) - R(window / 2), each half rounded on its own.
int CentredOrigin(int screenSize, int windowSize);

// The window base's placement memory.
class TDXForm {
 public:
  explicit TDXForm(WindowBackend& window) : window_(window) {}
  // Stores the current placement when it can be read.
  void SavePlacement();
  // Applies the stored placement and forgets it; nothing when none is stored.
  void RestorePlacement();
  bool PlacementSaved() const { return saved_; }

 protected:
  WindowBackend& window_;

 private:
  WindowPlacement placement_;
  bool saved_ = false;
};
