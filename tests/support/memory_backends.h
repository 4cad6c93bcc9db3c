#pragma once
// The headless drivers as the tests use them: the offscreen family, with
// what a test needs to script besides (a display that refuses modes or loses
// its surfaces, a window whose placement cannot be read, boxes that an end
// request closes, a setup dialog that answers as told).

#include <functional>
#include <string_view>
#include <vector>

#include "platform/backends/setup_dialog.h"
#include "platform/drivers/offscreen/block_text.h"
#include "platform/drivers/offscreen/offscreen_boxes.h"
#include "platform/drivers/offscreen/offscreen_draw.h"
#include "platform/drivers/offscreen/offscreen_window.h"
#include "platform/engine/surface.h"

// Presents into a copy of the last back buffer; can be told that the
// display refuses every mode or loses its surfaces.
class MemoryDrawBackend : public OffscreenDraw {
 public:
  MemoryDrawBackend() : OffscreenDraw(320, 240) {}

  std::vector<DisplayMode> modes{{320, 240, 16}, {640, 480, 16}};
  PixelFormat desktopFormat = PixelFormat::XRGB8888;
  bool failOpen = false;  // Open throws as a display that cannot be set up
  bool lost = false;      // the display surfaces are lost
  bool restorable = true;
  bool keepFrames = true;  // copy each presented frame into lastFrame
  OwnedSurface lastFrame;

  std::vector<DisplayMode> DisplayModes() override { return modes; }
  PixelFormat DesktopFormat() override { return desktopFormat; }
  void Open(bool fullScreenMode, const DisplayMode& mode) override;
  bool SurfacesLost() override { return lost; }
  bool RestoreSurfaces() override;
  void Present(const Surface& backBuffer) override;
};

// The offscreen window of a 320 x 240 client area, on a 1024 x 768 screen,
// standing at (100, 100) until it is centred; its placement can be made
// unreadable.
class MemoryWindow : public OffscreenWindow {
 public:
  MemoryWindow();
  bool placementReadable = true;
  std::optional<WindowPlacement> placementAtShow;  // where it stood as it was first shown

  std::optional<WindowPlacement> GetPlacement() override;
  void* SystemHandle() override { return this; }
  void Show() override;
};

// The offscreen boxes, kept as they come, and an end of the program that a
// test asks for as a signal would: from within a box, which then closes,
// and after which no box opens.
class RecordedBoxes : public OffscreenMessageBoxes {
 public:
  bool endRequested = false;
  std::function<void(const Box&)> whileShown;  // runs while each box would be on the screen

  void ShowError(std::string_view text, std::string_view caption) override {
    if (endRequested) return;
    OffscreenMessageBoxes::ShowError(text, caption);
    if (whileShown) whileShown(boxes.back());
  }
  bool EndRequested() const override { return endRequested; }
};

// A setup dialog that nobody sees and the test answers: Start unless told
// otherwise; it counts how often it was asked, and can run something while
// it would be on the screen.
class ScriptedSetupDialog : public SetupDialog {
 public:
  TModalResult result = mrOk;
  int shown = 0;
  std::function<void()> whileShown;

  TModalResult ShowModal() override {
    ++shown;
    if (whileShown) whileShown();
    return result;
  }
};
