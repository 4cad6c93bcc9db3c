/*
 * Scripted flags steer the offscreen drivers: each override checks or records its own state and
 * leaves the rest to the base class.
 */
#include "tests/support/memory_backends.h"

#include <cstring>

void MemoryDrawBackend::Open(bool fullScreenMode, const DisplayMode& mode) {
  // Thrown before the base class opens anything.
  if (failOpen) throw EDirectDrawError(DisplayModeError(mode));
  OffscreenDraw::Open(fullScreenMode, mode);
}

bool MemoryDrawBackend::RestoreSurfaces() {
  // When surfaces are not restorable, lost stays as it was and the caller gets false.
  if (restorable) lost = false;
  return restorable;
}

void MemoryDrawBackend::Present(const Surface& backBuffer) {
  OffscreenDraw::Present(backBuffer);
  if (!keepFrames) return;
  // The copy is reallocated only when size or format changes.
  if (lastFrame.View().width != backBuffer.width || lastFrame.View().height != backBuffer.height ||
      lastFrame.View().format != backBuffer.format) {
    lastFrame = OwnedSurface(backBuffer.width, backBuffer.height, backBuffer.format);
  }
  for (int y = 0; y < backBuffer.height; ++y) {
    // Goes row by row because the two pitches may differ; only the pixels' bytes are copied, not
    // the padding.
    std::memcpy(lastFrame.View().pixels + static_cast<std::ptrdiff_t>(y) * lastFrame.View().pitch,
                backBuffer.pixels + static_cast<std::ptrdiff_t>(y) * backBuffer.pitch,
                static_cast<std::size_t>(backBuffer.width) * BytesPerPixel(backBuffer.format));
  }
}

MemoryWindow::MemoryWindow() : OffscreenWindow(320, 240) {
  workArea = {0, 0, 1024, 768};
  placement.left = placement.top = 100;
}

std::optional<WindowPlacement> MemoryWindow::GetPlacement() {
  if (!placementReadable) return std::nullopt;
  return placement;
}

void MemoryWindow::Show() {
  if (!shown) placementAtShow = placement;
  OffscreenWindow::Show();
}
