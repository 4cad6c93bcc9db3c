#pragma once
// In-memory backends: the intro runs on them headless, the same way every
// time. The tests and the frame renderer use them.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/backends/event_source.h"
#include "platform/backends/setup_dialog.h"
#include "platform/dxdraw.h"
#include "platform/window.h"

// Presents into a copy of the last back buffer; can be told that the
// display refuses every mode or loses its surfaces.
class MemoryDrawBackend : public DrawBackend {
 public:
  std::vector<DisplayMode> modes{{320, 240, 16}, {640, 480, 16}};
  PixelFormat desktopFormat = PixelFormat::XRGB8888;
  bool failOpen = false;  // Open throws as a display that cannot be set up
  bool lost = false;      // the display surfaces are lost
  bool restorable = true;
  int controlWidth = 320, controlHeight = 240;
  bool keepFrames = true;  // copy each presented frame into lastFrame

  bool open = false;
  bool fullScreen = false;
  DisplayMode openedMode;
  int presents = 0;
  OwnedSurface lastFrame;

  std::vector<DisplayMode> DisplayModes() override { return modes; }
  PixelFormat DesktopFormat() override { return desktopFormat; }
  void Open(bool fullScreenMode, const DisplayMode& mode) override;
  void Close() override { open = false; }
  bool SurfacesLost() override { return lost; }
  bool RestoreSurfaces() override;
  void Present(const Surface& backBuffer) override;
  int ControlWidth() override { return controlWidth; }
  int ControlHeight() override { return controlHeight; }
};

// Draws every character as a 5 x 7 block in a 6 x 11 cell: enough to see
// where text goes and in which colour.
class BlockTextRenderer : public TextRenderer {
 public:
  const TextMask& Render(std::string_view text) override;

 private:
  std::map<std::string, TextMask, std::less<>> cache_;
};

class MemoryWindow : public WindowBackend {
 public:
  std::string caption;
  BorderStyle border = BorderStyle::Single;
  bool cursorVisible = true;
  bool shown = false;
  ScreenArea workArea{0, 0, 1024, 768};
  WindowPlacement placement{100, 100, 326, 265};  // outer frame of a 320 x 240 client
  bool placementReadable = true;

  void SetCaption(std::string_view text) override { caption = text; }
  void SetBorderStyle(BorderStyle style) override { border = style; }
  void SetCursorVisible(bool visible) override { cursorVisible = visible; }
  int OuterWidth() override { return placement.width; }
  int OuterHeight() override { return placement.height; }
  ScreenArea WorkArea() override { return workArea; }
  void MoveTo(int left, int top) override { placement.left = left, placement.top = top; }
  std::optional<WindowPlacement> GetPlacement() override;
  void SetPlacement(const WindowPlacement& p) override { placement = p; }
  std::optional<WindowPlacement> placementAtShow;  // where it stood as it was first shown
  void Show() override {
    if (!shown) placementAtShow = placement;
    shown = true;
  }
};

// Keeps every box shown: caption and text.
class RecordedBoxes : public MessageBoxes {
 public:
  struct Box {
    std::string caption, text;
    friend bool operator==(const Box&, const Box&) = default;
  };
  std::vector<Box> boxes;
  void ShowError(std::string_view text, std::string_view caption) override {
    boxes.push_back({std::string(caption), std::string(text)});
  }
};

class ScriptedSetupDialog : public SetupDialog {
 public:
  TModalResult result = mrOk;
  int shown = 0;
  std::function<void()> whileShown;  // runs while the dialog is on the screen
  TModalResult ShowModal() override {
    ++shown;
    if (whileShown) whileShown();
    return result;
  }
};

// Events queued by hand on a clock that moves only when told.
class ManualEventSource : public EventSource {
 public:
  std::deque<AppEvent> queue;
  std::uint64_t now = 0;
  bool Poll(AppEvent& event) override;
  void Wait(int milliseconds) override { now += static_cast<std::uint64_t>(milliseconds); }
  std::uint64_t NowMs() override { return now; }
};
