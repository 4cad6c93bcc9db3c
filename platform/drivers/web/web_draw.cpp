#include "platform/drivers/web/web_draw.h"

#include <emscripten.h>

#include "platform/drivers/web/web_window.h"

namespace {

constexpr int kFullScreenBits = 16;

// The canvas's 2D context, asked for once; 0 when the canvas has none.
// clang-format off
EM_JS(int, CanvasContext, (), {
  var canvas = Module["canvas"];
  var context = Module["introContext"];
  if (!context || context.canvas !== canvas) context = Module["introContext"] = canvas.getContext("2d");
  return context ? 1 : 0;
});
// It takes the bytes at `pixels` as they stand: a view of the program's
// memory, made anew each time since the memory may have grown. The canvas
// has the picture's size from the window.
EM_JS(void, CanvasPut, (const void* pixels, int width, int height), {
  var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  Module["introContext"].putImageData(new ImageData(bytes, width, height), 0, 0);
});
// clang-format on

}  // namespace

std::vector<DisplayMode> WebDraw::DisplayModes() {
  return {{window_.ClientWidth(), window_.ClientHeight(), kFullScreenBits}};
}

void WebDraw::Open(bool /*fullScreen*/, const DisplayMode& mode) {
  window_.Handle();  // the canvas, at the picture's size
  width_ = mode.width;
  height_ = mode.height;
  canvas_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xff000000u);
  if (CanvasContext() == 0) {
    Close();
    throw EDirectDrawError("The drawing surface cannot be made: the canvas has no 2D context");
  }
}

void WebDraw::Close() {
  width_ = height_ = 0;
  canvas_.clear();
}

void WebDraw::Present(const Surface& back) {
  if (width_ == 0 || back.width != width_ || back.height != height_) return;
  CopyAsCanvasBytes(back, canvas_.data());
  CanvasPut(canvas_.data(), width_, height_);
}

int WebDraw::ControlWidth() { return window_.ClientWidth(); }

int WebDraw::ControlHeight() { return window_.ClientHeight(); }
