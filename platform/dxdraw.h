#pragma once
// The drawing control: a back buffer in our own memory, the surface
// operations the scenes draw with, and the surface's life cycle.

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display_mode.h"
#include "platform/surface.h"

class TDXImageList;
class TPictureCollectionItem;

// A failure to set up the drawing surface.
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

class TDXDraw {
 public:
  static constexpr int kSurfaceWidth = 320;   // pixels; fixed, not the control's
  static constexpr int kSurfaceHeight = 240;  // pixels
  static constexpr int kFullScreenBits = 16;

  TDXDraw(DrawBackend& backend, TextRenderer& text);
  ~TDXDraw();
  TDXDraw(const TDXDraw&) = delete;
  TDXDraw& operator=(const TDXDraw&) = delete;

  // Options.
  bool doFullScreen = false;

  std::function<void()> OnInitialize;
  std::function<void()> OnFinalize;

  // Builds the surface for the current options, shutting an existing one
  // down first, and raises OnInitialize last. Throws EDirectDrawError and
  // leaves the surface shut down when it cannot.
  void SetUpSurface();
  // Releases the surface and raises OnFinalize if OnInitialize was raised
  // since the last shut-down.
  void ShutDownSurface();
  bool Initialized() const { return initialized_; }
  // Set up, not switching, back buffer present, display surfaces not lost
  // (tries one restoration first).
  bool SurfaceReady();

  // The back buffer; null while no surface is set up.
  Surface* BackBuffer() { return initialized_ ? &backBuffer_.View() : nullptr; }
  // The drawing surface's size, or the configured 320 x 240 while none exists.
  int SurfaceWidth() const;
  int SurfaceHeight() const;
  // The control's size on the screen.
  int Width() const { return backend_.ControlWidth(); }
  int Height() const { return backend_.ControlHeight(); }

  std::array<Rgb, 256> ColorTable{};
  std::array<Rgb, 256> DefaultColorTable{};

  // Surface operations on the back buffer; all draw nothing without one.
  void ClearBackBuffer();
  void BlitPattern(const TPictureCollectionItem& picture, int pattern, int x, int y);
  void BlendPattern(const TPictureCollectionItem& picture, int pattern, const TRect& rect, int alpha);
  void RotatePattern(const TPictureCollectionItem& picture, int pattern, int x, int y, int width,
                     int height, double centreX, double centreY, int angle);
  void CanvasTextOut(int x, int y, std::string_view text, Rgb colour);
  void PresentFrame();

  // Picture lists bound to this control follow its surface.
  void AttachImageList(TDXImageList* list);
  void DetachImageList(TDXImageList* list);

 private:
  void ReloadPictures();

  DrawBackend& backend_;
  TextRenderer& text_;
  OwnedSurface backBuffer_;
  std::vector<TDXImageList*> imageLists_;
  bool initialized_ = false;  // OnInitialize raised since the last shut-down
  bool switching_ = false;
  bool open_ = false;
};
