#pragma once
// A window that is never on a screen: caption, border, cursor and placement
// are kept and otherwise go nowhere.

#include <string>

#include "platform/backends/window_backend.h"

class OffscreenWindow : public WindowBackend {
 public:
  // An imagined screen for the centring rule.
  static constexpr int kScreenWidth = 1920, kScreenHeight = 1080;  // pixels

  // `outerWidth` x `outerHeight`: the window's size with its frame.
  OffscreenWindow(int outerWidth, int outerHeight) : placement_{0, 0, outerWidth, outerHeight} {}

  void SetCaption(std::string_view caption) override { caption_ = caption; }
  void SetBorderStyle(BorderStyle /*style*/) override {}
  void SetCursorVisible(bool /*visible*/) override {}
  int OuterWidth() override { return placement_.width; }
  int OuterHeight() override { return placement_.height; }
  ScreenArea WorkArea() override { return {0, 0, kScreenWidth, kScreenHeight}; }
  void MoveTo(int left, int top) override { placement_.left = left, placement_.top = top; }
  std::optional<WindowPlacement> GetPlacement() override { return placement_; }
  void SetPlacement(const WindowPlacement& placement) override { placement_ = placement; }
  void Show() override {}

  const std::string& Caption() const { return caption_; }

 private:
  std::string caption_;
  WindowPlacement placement_;
};
