#pragma once
// What the drawing control needs of the system: presenting a back buffer in a
// window or full screen, and plain text for the canvas.

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/engine/display_mode.h"
#include "platform/engine/surface.h"

// A failure to set up the drawing surface: a display mode that cannot be
// shown, a renderer that cannot be made.
class EDirectDrawError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Plain text rendered to a coverage mask, one byte per pixel (0 or 1).
struct TextMask {
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // The text in the canvas font (a sans face at 8 points, 11 pixels),
  // unsmoothed. The top-left of the mask is the first character cell's.
  virtual const TextMask& Render(std::string_view text) = 0;
};

// What the control needs of the system underneath.
class DrawBackend {
 public:
  virtual ~DrawBackend() = default;
  // The modes full screen may use.
  virtual std::vector<DisplayMode> DisplayModes() = 0;
  // The desktop's pixel format, used by the back buffer in a window.
  virtual PixelFormat DesktopFormat() = 0;
  // Prepares presenting in a window or in full screen with `mode`; throws
  // EDirectDrawError when it cannot.
  virtual void Open(bool fullScreen, const DisplayMode& mode) = 0;
  virtual void Close() = 0;
  // Lost display surfaces (full screen lost to another program) and their
  // restoration; false when they cannot be restored yet.
  virtual bool SurfacesLost() = 0;
  virtual bool RestoreSurfaces() = 0;
  // Shows the finished back buffer, paced by the display's refresh.
  virtual void Present(const Surface& backBuffer) = 0;
  // The drawing control's size in the window's own pixels.
  virtual int ControlWidth() = 0;
  virtual int ControlHeight() = 0;
};
