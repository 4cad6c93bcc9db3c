/*
 * Manages a back buffer in memory and keeps the attached picture lists converted to its pixel
 * format. SetUpSurface opens the backend, makes the buffer and converts the pictures, in that
 * order; the drawing calls then write into the buffer until PresentFrame hands it to the backend.
 * ShutDownSurface takes this apart again, and initialized_ turns drawing off in between.
 */
#include "platform/components/dxdraw.h"

#include <algorithm>

#include "platform/components/dximagelist.h"

TDXDraw::TDXDraw(DrawBackend& backend, TextRenderer& text, const DisplayMode& surface)
    : backend_(backend), text_(text), surfaceMode_(surface) {}

TDXDraw::~TDXDraw() {
  OnFinalize = nullptr;  // the owner's handlers may already be gone
  ShutDownSurface();
}

void TDXDraw::SetUpSurface() {
  if (open_ || initialized_) ShutDownSurface();
  switching_ = true;
  try {
    DisplayMode mode = surfaceMode_;
    PixelFormat format = backend_.DesktopFormat();
    if (doFullScreen) {
      const DisplayMode wanted = mode;
      const auto chosen = ChooseDisplayMode(backend_.DisplayModes(), wanted);
      if (!chosen) throw EDirectDrawError(DisplayModeError(wanted));
      mode = *chosen;
      // Full screen draws in RGB565 whatever bit count the chosen mode has; a window keeps the
      // desktop's format.
      format = PixelFormat::RGB565;
    }
    backend_.Open(doFullScreen, mode);
    // Set once Open has returned, so the handler below closes the backend only if it really
    // opened.
    open_ = true;
    backBuffer_ = OwnedSurface(mode.width, mode.height, format);
    ReloadPictures();
  } catch (...) {
    switching_ = false;
    if (open_) backend_.Close();
    open_ = false;
    throw;
  }
  switching_ = false;
  initialized_ = true;
  // Raised outside the try block: the handler can already draw, and if it throws, the surface
  // stays set up.
  if (OnInitialize) OnInitialize();
}

void TDXDraw::ShutDownSurface() {
  // Remembered because the flag is cleared before the teardown; OnFinalize comes last, when
  // BackBuffer() already gives null.
  const bool wasInitialized = initialized_;
  switching_ = true;
  initialized_ = false;
  for (TDXImageList* list : imageLists_) list->Finalize();
  if (open_) backend_.Close();
  open_ = false;
  backBuffer_ = OwnedSurface();
  switching_ = false;
  if (wasInitialized && OnFinalize) OnFinalize();
}

bool TDXDraw::SurfaceReady() {
  if (!initialized_ || switching_ || backBuffer_.View().pixels == nullptr) return false;
  if (!backend_.SurfacesLost()) return true;
  if (!backend_.RestoreSurfaces()) return false;
  // A restoration discards the frame drawn so far, so one that happens inside PresentFrame shows
  // the cleared buffer.
  ClearSurface(backBuffer_.View());
  ReloadPictures();
  return !backend_.SurfacesLost();
}

int TDXDraw::SurfaceWidth() const { return initialized_ ? backBuffer_.View().width : surfaceMode_.width; }
int TDXDraw::SurfaceHeight() const { return initialized_ ? backBuffer_.View().height : surfaceMode_.height; }

void TDXDraw::ClearBackBuffer() {
  if (initialized_) ClearSurface(backBuffer_.View());
}

void TDXDraw::BlitPattern(const TPictureCollectionItem& picture, int pattern, int x, int y) {
  if (initialized_) ::BlitPattern(backBuffer_.View(), picture.Sheet(), pattern, x, y);
}

void TDXDraw::BlendPattern(const TPictureCollectionItem& picture, int pattern, const TRect& rect, int alpha) {
  if (initialized_) ::BlendPattern(backBuffer_.View(), picture.Sheet(), pattern, rect, alpha);
}

void TDXDraw::RotatePattern(const TPictureCollectionItem& picture, int pattern, int x, int y, int width,
                            int height, double centreX, double centreY, int angle) {
  if (initialized_) {
    ::RotatePattern(backBuffer_.View(), picture.Sheet(), pattern, x, y, width, height, centreX, centreY,
                    angle);
  }
}

void TDXDraw::CanvasTextOut(int x, int y, std::string_view text, Rgb colour) {
  if (!initialized_ || text.empty()) return;
  Surface& s = backBuffer_.View();
  const TextMask& mask = text_.Render(text);
  const std::uint32_t value = MapRgb(s.format, colour);
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  // The sum is taken in long long so that a large x cannot overflow. With x = -3 and a mask 20
  // wide, px runs from 0 to 16 and reads mask columns 3 to 19.
  const int x1 = static_cast<int>(std::min<long long>(s.width, static_cast<long long>(x) + mask.width));
  const int y1 = static_cast<int>(std::min<long long>(s.height, static_cast<long long>(y) + mask.height));
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      if (mask.coverage[static_cast<std::size_t>(py - y) * mask.width + (px - x)]) s.SetPixel(px, py, value);
    }
  }
}

void TDXDraw::PresentFrame() {
  if (SurfaceReady()) backend_.Present(backBuffer_.View());
}

// The list is not converted here: one attached while a surface exists gets its sheets at the next
// set-up or restoration. The pointer is not owned, and the list detaches itself when destroyed, so
// this control must outlive it.
void TDXDraw::AttachImageList(TDXImageList* list) { imageLists_.push_back(list); }

void TDXDraw::DetachImageList(TDXImageList* list) { std::erase(imageLists_, list); }

void TDXDraw::ReloadPictures() {
  for (TDXImageList* list : imageLists_) list->Initialize(backBuffer_.View().format);
}
