#include "platform/drivers/sdl/sdl_draw.h"

#include <algorithm>
#include <cstdio>

#include "platform/drivers/sdl/sdl_window.h"

namespace {

// The classic 4:3 modes of 16-bit drawing that full screen offers, each
// shown scaled on the desktop's own mode.
constexpr DisplayMode kClassicModes[] = {{320, 240, 16}, {640, 480, 16}, {800, 600, 16}};

}  // namespace

SdlDraw::SdlDraw(SdlWindow& window) : window_(window) {
  // Made with the window, before it is first shown: a GPU renderer may have
  // SDL make the window anew, which must not happen once it stands centred.
  window_.WhenMade([this](SDL_Window* made) {
    renderer_ = SDL_CreateRenderer(made, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(made, -1, SDL_RENDERER_SOFTWARE);
  });
  if (const char* path = SDL_getenv("INTRO_PRESENT_LOG"); path != nullptr && *path != '\0')
    presentLog_ = std::fopen(path, "w");
}

SdlDraw::~SdlDraw() {
  if (presentLog_ != nullptr) std::fclose(presentLog_);
  texture_.Destroy();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
}

std::vector<DisplayMode> SdlDraw::DisplayModes() {
  // Full screen shows a 16-bit back buffer scaled onto the desktop's own
  // mode, so every 4:3 size the desktop can hold is on offer.
  std::vector<DisplayMode> modes;
  SDL_DisplayMode desktop;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.Handle()));
  if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) return modes;
  for (const DisplayMode& m : kClassicModes) {
    if (m.width <= desktop.w && m.height <= desktop.h) modes.push_back(m);
  }
  return modes;
}

void SdlDraw::Open(bool fullScreen, const DisplayMode& mode) {
  window_.Handle();
  if (renderer_ == nullptr) ThrowSdlDrawError("The drawing surface cannot be made");
  if (fullScreen && SDL_SetWindowFullscreen(window_.Handle(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    throw EDirectDrawError(DisplayModeError(mode));
  }
  if (!texture_.Make(renderer_, fullScreen, mode)) {
    if (fullScreen) SDL_SetWindowFullscreen(window_.Handle(), 0);
    ThrowSdlDrawError("The drawing surface cannot be made");
  }
  SDL_SetTextureScaleMode(texture_.Get(), SDL_ScaleModeNearest);
  fullScreen_ = fullScreen;
  mode_ = mode;
  pacer_.Restart();  // the switch paused the frames
}

void SdlDraw::Close() {
  texture_.Destroy();
  if (fullScreen_) SDL_SetWindowFullscreen(window_.Handle(), 0);
  fullScreen_ = false;
}

int SdlDraw::ControlWidth() {
  if (fullScreen_) return mode_.width;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.Handle(), &w, &h);
  return w / window_.Scale();
}

int SdlDraw::ControlHeight() {
  if (fullScreen_) return mode_.height;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.Handle(), &w, &h);
  return h / window_.Scale();
}

void SdlDraw::Draw() {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  int w = 0, h = 0;
  SDL_QueryTexture(texture_.Get(), nullptr, nullptr, &w, &h);
  SDL_Rect dst;
  if (fullScreen_) {
    // The largest whole factor that fits, else the largest with the 4:3 shape.
    const int factor = std::min(outW / w, outH / h);
    if (factor >= 1) {
      dst = {(outW - w * factor) / 2, (outH - h * factor) / 2, w * factor, h * factor};
    } else {
      const double f = std::min(static_cast<double>(outW) / w, static_cast<double>(outH) / h);
      dst = {static_cast<int>((outW - w * f) / 2), static_cast<int>((outH - h * f) / 2),
             static_cast<int>(w * f), static_cast<int>(h * f)};
    }
  } else {
    // One to one (times the display's scale), centred in the client area.
    const int s = window_.Scale();
    dst = {(outW / s - w) / 2 * s, (outH / s - h) / 2 * s, w * s, h * s};
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_.Get(), nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

int SdlDraw::RefreshRate() const {
  // The desktop's mode, in a window and in full screen alike (full screen is
  // the desktop's own mode): SDL_GetWindowDisplayMode would give the mode an
  // exclusive full screen would pick, whose rate is not the desktop's. Read
  // on every frame, so a window moved to another display takes its rate.
  SDL_DisplayMode mode;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.Handle()));
  return SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

void SdlDraw::Present(const Surface& back) {
  if (!texture_) return;
  // In full screen nothing is shown while another window is active.
  const bool shown = !fullScreen_ || (SDL_GetWindowFlags(window_.Handle()) & SDL_WINDOW_INPUT_FOCUS) != 0;
  const int refreshHz = RefreshRate();
  if (shown) texture_.Update(back);
  pacer_.WaitToPresent(refreshHz);
  const std::int64_t start = clock_.NowNs();
  if (shown) {
    Draw();
    if (presentLog_ != nullptr) {
      std::fprintf(presentLog_, "%lld %lld\n", static_cast<long long>(start),
                   static_cast<long long>(clock_.NowNs()));
    }
  }
  pacer_.Presented(refreshHz, start);
}

void SdlDraw::Repaint() {
  if (texture_) Draw();
}
