#include "platform/drivers/sdl/sdl_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/drivers/sdl/sdl_wm_frame.h"
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX  // the C++ library's own configuration may have set it
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

constexpr float kBaseDpi = 96.0f;  // the density a picture's pixels are made for
constexpr int kMaxScale = 4;
constexpr int kFrameWaitMs = 250;  // for the window manager to say what frame it gives

}  // namespace

int SdlWindow::DisplayScale(int display) {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0 || hdpi <= 0) return 1;
  return std::clamp(static_cast<int>(hdpi / kBaseDpi + 0.05f), 1, kMaxScale);
}

void RequestPerMonitorDpiAwareness() {
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#ifdef _WIN32
  // SDL would set it only when its video starts; the dialog may come first.
  // Per-monitor v2 exists from Windows 10 1703 on; before that, the system's
  // density for all monitors.
  using SetContext = BOOL(WINAPI*)(HANDLE);
  const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
  const FARPROC proc = GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext");
  const auto setContext = reinterpret_cast<SetContext>(reinterpret_cast<void (*)()>(proc));
  if (setContext == nullptr || !setContext(kPerMonitorAwareV2)) SetProcessDPIAware();
#endif
}

SDL_Window* SdlWindow::Handle() {
  if (window_ != nullptr) return window_;
  scale_ = DisplayScale(kDisplay);
  window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(kDisplay),
                             SDL_WINDOWPOS_CENTERED_DISPLAY(kDisplay), clientWidth_ * scale_,
                             clientHeight_ * scale_, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr)
    throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
  // The frame it will get, asked before it is mapped, so that it can be
  // centred by its outer size and shown in place.
  if (auto f = WindowManagerFrame(window_, kFrameWaitMs))
    unmappedFrame_ = {f->top, f->left, f->bottom, f->right};
  ApplyIcon();
  for (const auto& made : whenMade_) made(window_);
  return window_;
}

SdlWindow::~SdlWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

ScreenArea SdlWindow::DisplayWorkArea(int display) {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0) return {};
  return {r.x, r.y, r.w, r.h};
}

void SdlWindow::SetIcon(std::span<const std::uint32_t> argb, int width, int height) {
  icon_.assign(argb.begin(), argb.end());
  iconWidth_ = width;
  iconHeight_ = height;
  if (window_ != nullptr) ApplyIcon();
}

void SdlWindow::ApplyIcon() {
  if (icon_.empty()) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), iconWidth_, iconHeight_, 32,
                                                         iconWidth_ * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;  // the system's default icon stays
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlWindow::SetCaption(std::string_view caption) {
  caption_ = caption;
  if (window_ != nullptr) SDL_SetWindowTitle(window_, caption_.c_str());
}

bool SdlWindow::Frameless() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS) != 0; }

void SdlWindow::SetBorderStyle(BorderStyle style) {
  Handle();
  const bool hadFrame = !Frameless();
  if (shown_ && hadFrame && style == BorderStyle::None) {
    lastFrame_ = FrameBorders();
    framelessCorner_.reset();
  }
  SDL_SetWindowBordered(window_, style == BorderStyle::None ? SDL_FALSE : SDL_TRUE);
  SDL_SetWindowResizable(window_, style == BorderStyle::Sizeable ? SDL_TRUE : SDL_FALSE);
  if (style == BorderStyle::Sizeable) SDL_SetWindowMinimumSize(window_, clientWidth_, clientHeight_);
#ifdef _WIN32
  // Windows keeps the client area in place when the frame comes back; the
  // frameless window was placed by the corner of the frame it had (on the
  // way back from full screen), so the client area goes where it lay in
  // that frame: the title bar and the border return where they were.
  // Without this the window would sit a frame's width and a title's height
  // up and to the left. The corner asked for is used, not where the
  // frameless window stands: a window manager under Wine keeps an edge of
  // its own around an undecorated window, which moves it.
  if (shown_ && !hadFrame && style != BorderStyle::None && framelessCorner_) {
    const Borders frame = lastFrame_.value_or(FrameBorders());
    SDL_SetWindowPosition(window_, framelessCorner_->left + frame.left, framelessCorner_->top + frame.top);
  }
#endif
}

void SdlWindow::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

SdlWindow::Borders SdlWindow::FrameBorders() {
  Handle();
  if (!shown_) return unmappedFrame_;
  Borders b;
  // Without a window manager there is no frame, and SDL says so by failing.
  if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
  return b;
}

int SdlWindow::OuterWidth() {
  const Borders b = FrameBorders();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w + b.left + b.right;
}

int SdlWindow::OuterHeight() {
  const Borders b = FrameBorders();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h + b.top + b.bottom;
}

void SdlWindow::MoveTo(int left, int top) {
  const Borders b = FrameBorders();
  if (!shown_) {
    // Not yet mapped: the window manager takes the position as the frame's
    // (the default north-west gravity) when it maps the window.
    SDL_SetWindowPosition(window_, left, top);
    return;
  }
  if (Frameless()) framelessCorner_ = ScreenPoint{left, top};
  // SDL places the client area; the frame lies around it.
  SDL_SetWindowPosition(window_, left + b.left, top + b.top);
}

std::optional<WindowPlacement> SdlWindow::GetPlacement() {
  Handle();
  WindowPlacement p;
  const Borders b = FrameBorders();
  SDL_GetWindowPosition(window_, &p.left, &p.top);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  p.left -= b.left;
  p.top -= b.top;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  p.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  p.minimized = (flags & SDL_WINDOW_MINIMIZED) != 0;
  return p;
}

void SdlWindow::SetPlacement(const WindowPlacement& p) {
  Handle();
  if (p.maximized) {
    SDL_MaximizeWindow(window_);
    return;
  }
  SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, p.width, p.height);
  MoveTo(p.left, p.top);
}

void SdlWindow::Show() {
  Handle();
  shown_ = true;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  // SDL learns the frame once the window manager has framed the window, and
  // the placement memory needs it. Without a window manager it never does.
  constexpr int kStepMs = 10;
  int top = 0, left = 0, bottom = 0, right = 0;
  for (int waited = 0; waited < kFrameWaitMs; waited += kStepMs) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
      break;
    }
    SDL_Delay(kStepMs);
  }
}
