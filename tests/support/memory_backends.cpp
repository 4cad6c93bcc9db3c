#include "support/memory_backends.h"

#include <cstring>

void MemoryDrawBackend::Open(bool fullScreenMode, const DisplayMode& mode) {
  if (failOpen) throw EDirectDrawError(DisplayModeError(mode));
  open = true;
  fullScreen = fullScreenMode;
  openedMode = mode;
}

bool MemoryDrawBackend::RestoreSurfaces() {
  if (restorable) lost = false;
  return restorable;
}

void MemoryDrawBackend::Present(const Surface& backBuffer) {
  ++presents;
  if (!keepFrames) return;
  if (lastFrame.View().width != backBuffer.width || lastFrame.View().height != backBuffer.height ||
      lastFrame.View().format != backBuffer.format) {
    lastFrame = OwnedSurface(backBuffer.width, backBuffer.height, backBuffer.format);
  }
  for (int y = 0; y < backBuffer.height; ++y) {
    std::memcpy(lastFrame.View().pixels + static_cast<std::ptrdiff_t>(y) * lastFrame.View().pitch,
                backBuffer.pixels + static_cast<std::ptrdiff_t>(y) * backBuffer.pitch,
                static_cast<std::size_t>(backBuffer.width) * BytesPerPixel(backBuffer.format));
  }
}

const TextMask& BlockTextRenderer::Render(std::string_view text) {
  constexpr int kCellWidth = 6, kCellHeight = 11, kBlockWidth = 5, kBlockTop = 2, kBlockBottom = 9;
  const auto found = cache_.find(text);
  if (found != cache_.end()) return found->second;
  TextMask mask;
  mask.width = kCellWidth * static_cast<int>(text.size());
  mask.height = kCellHeight;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    for (int y = kBlockTop; y < kBlockBottom; ++y) {
      for (int x = 0; x < kBlockWidth; ++x) {
        mask.coverage[static_cast<std::size_t>(y) * mask.width + i * kCellWidth + x] = 1;
      }
    }
  }
  return cache_.emplace(std::string(text), std::move(mask)).first->second;
}

std::optional<WindowPlacement> MemoryWindow::GetPlacement() {
  if (!placementReadable) return std::nullopt;
  return placement;
}

bool ManualEventSource::Poll(AppEvent& event) {
  if (queue.empty()) return false;
  event = queue.front();
  queue.pop_front();
  return true;
}
