#pragma once
// The intro window in a page: SDL's window on the page's canvas, which keeps
// the picture's size in its own pixels while the page scales it by whole
// numbers to fit. The caption is the page's title. Full screen is the
// browser's, asked of the page when the border goes (and left when it
// comes back); placement is the page's business, so it is only kept.

#include <SDL.h>

#include <string>

#include "platform/backends/window_backend.h"

class WebWindow : public WindowBackend {
 public:
  // `clientWidth` x `clientHeight`: the picture's size in its own pixels.
  WebWindow(const char* caption, int clientWidth, int clientHeight);
  ~WebWindow() override;
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  // The window, made on the first call; throws std::runtime_error when SDL
  // cannot make it.
  SDL_Window* Handle();
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }

  void SetCaption(std::string_view caption) override;
  void SetBorderStyle(BorderStyle style) override;
  void SetCursorVisible(bool visible) override;
  int OuterWidth() override { return clientWidth_; }
  int OuterHeight() override { return clientHeight_; }
  ScreenArea WorkArea() override;
  void MoveTo(int left, int top) override { placement_.left = left, placement_.top = top; }
  std::optional<WindowPlacement> GetPlacement() override { return placement_; }
  void SetPlacement(const WindowPlacement& placement) override { placement_ = placement; }
  void* SystemHandle() override { return Handle(); }
  void Show() override;

 private:
  std::string caption_;
  int clientWidth_, clientHeight_;
  SDL_Window* window_ = nullptr;
  WindowPlacement placement_;
};
