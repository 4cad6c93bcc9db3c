#pragma once
// The drawing control: a back buffer in our own memory, the surface
// operations the scenes draw with, and the surface's life cycle.

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/draw_backend.h"
#include "platform/engine/display_mode.h"
#include "platform/engine/surface.h"

class TDXImageList;
class TPictureCollectionItem;

class TDXDraw {
 public:
  // `surface`: the back buffer's size, fixed and not the control's, and the
  // bit count full screen asks for.
  TDXDraw(DrawBackend& backend, TextRenderer& text, const DisplayMode& surface);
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
  // The drawing surface's size, or the configured one while none exists.
  int SurfaceWidth() const;
  int SurfaceHeight() const;
  // The control's size on the screen.
  int Width() const { return backend_.ControlWidth(); }
  int Height() const { return backend_.ControlHeight(); }

  // Settings the window's set-up gives that nothing here acts on: the
  // palette of a display of 256 colours or fewer, and no display this
  // control drives has one. Kept so the set-up reads whole.
  struct {
    std::array<Rgb, 256> ColorTable{};
    std::array<Rgb, 256> DefaultColorTable{};
  } Inert;

  // Surface operations on the back buffer; all draw nothing without one.
  void ClearBackBuffer();
  void BlitPattern(const TPictureCollectionItem& picture, int pattern, int x, int y);
  void BlendPattern(const TPictureCollectionItem& picture, int pattern, const TRect& rect, int alpha);
  void RotatePattern(const TPictureCollectionItem& picture, int pattern, int x, int y, int width, int height,
                     double centreX, double centreY, int angle);
  void CanvasTextOut(int x, int y, std::string_view text, Rgb colour);
  void PresentFrame();

  // Picture lists bound to this control follow its surface.
  void AttachImageList(TDXImageList* list);
  void DetachImageList(TDXImageList* list);

 private:
  void ReloadPictures();

  DrawBackend& backend_;
  TextRenderer& text_;
  DisplayMode surfaceMode_;
  OwnedSurface backBuffer_;
  std::vector<TDXImageList*> imageLists_;
  bool initialized_ = false;  // OnInitialize raised since the last shut-down
  bool switching_ = false;
  bool open_ = false;
};
