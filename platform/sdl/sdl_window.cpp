#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#endif

namespace {

constexpr float kBaseDpi = 96.0f;  // the density the 320 x 240 picture was made for
constexpr int kMaxScale = 4;

// The display's whole scale factor: 2 on a 192-dpi screen, 1 below that.
int WholeScale(int display) {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0 || hdpi <= 0) return 1;
  return std::clamp(static_cast<int>(hdpi / kBaseDpi + 0.05f), 1, kMaxScale);
}

}  // namespace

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

SdlWindow::SdlWindow(const char* caption) {
  scale_ = WholeScale(0);
  window_ = SDL_CreateWindow(caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kClientWidth * scale_,
                             kClientHeight * scale_, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr)
    throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

void SdlWindow::SetIcon(std::span<const std::uint32_t> argb, int width, int height) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), width,
                                                         height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;  // the system's default icon stays
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlWindow::SetCaption(std::string_view caption) {
  SDL_SetWindowTitle(window_, std::string(caption).c_str());
}

void SdlWindow::SetBorderStyle(BorderStyle style) {
  SDL_SetWindowBordered(window_, style == BorderStyle::None ? SDL_FALSE : SDL_TRUE);
  SDL_SetWindowResizable(window_, style == BorderStyle::Sizeable ? SDL_TRUE : SDL_FALSE);
  if (style == BorderStyle::Sizeable) SDL_SetWindowMinimumSize(window_, kClientWidth, kClientHeight);
}

void SdlWindow::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

SdlWindow::Borders SdlWindow::FrameBorders() const {
  Borders b;
  // Without a window manager there is no frame, and SDL says so by failing.
  if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
  return b;
}

int SdlWindow::OuterWidth() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Borders b = FrameBorders();
  return w + b.left + b.right;
}

int SdlWindow::OuterHeight() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Borders b = FrameBorders();
  return h + b.top + b.bottom;
}

int SdlWindow::ScreenWidth() {
  SDL_DisplayMode mode;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  return SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.w : 0;
}

int SdlWindow::ScreenHeight() {
  SDL_DisplayMode mode;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  return SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.h : 0;
}

void SdlWindow::MoveTo(int left, int top) {
  // SDL places the client area; the frame lies around it.
  const Borders b = FrameBorders();
  SDL_SetWindowPosition(window_, left + b.left, top + b.top);
}

std::optional<WindowPlacement> SdlWindow::GetPlacement() {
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
  if (p.maximized) {
    SDL_MaximizeWindow(window_);
    return;
  }
  SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, p.width, p.height);
  MoveTo(p.left, p.top);
}

void SdlWindow::Show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  // The frame's size is known only once the window manager has framed the
  // window, and centring needs it. Without a window manager it never is.
  constexpr int kFrameWaitMs = 250, kStepMs = 10;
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
