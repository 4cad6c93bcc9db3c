/*
 * Creates the SDL window lazily: Handle makes it on the first call and returns the same one
 * afterwards, while caption, full screen and viewport go through WebPage and need no window.
 */
#include "platform/drivers/web/web_window.h"

#include <emscripten.h>

#include <stdexcept>

#include "platform/drivers/web/web_page.h"

WebWindow::WebWindow(const char* caption, int clientWidth, int clientHeight)
    : caption_(caption), clientWidth_(clientWidth), clientHeight_(clientHeight) {
  placement_ = {0, 0, clientWidth, clientHeight};
}

WebWindow::~WebWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

SDL_Window* WebWindow::Handle() {
  if (window_ != nullptr) return window_;
  window_ = SDL_CreateWindow(caption_.c_str(), 0, 0, clientWidth_, clientHeight_, 0);
  // window_ stays null on failure, so a later call tries again and the destructor has nothing to
  // destroy.
  if (window_ == nullptr)
    throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
  return window_;
}

void WebWindow::SetCaption(std::string_view caption) {
  caption_ = caption;
  WebPage::SetTitle(caption_);
}

// Only BorderStyle::None asks for full screen; any other style asks to leave it.
void WebWindow::SetBorderStyle(BorderStyle style) { WebPage::SetFullScreen(style == BorderStyle::None); }

void WebWindow::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

ScreenArea WebWindow::WorkArea() {
  const WebPage::Size viewport = WebPage::Viewport();
  return {0, 0, viewport.width, viewport.height};
}

void WebWindow::Show() {
  // Makes the window before the page reveals the canvas; a throw here leaves the intro unshown.
  Handle();
  WebPage::ShowIntro();
}
