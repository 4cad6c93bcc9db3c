/*
 * Stores the present handler and the control's size, and offers one display mode of exactly that
 * size, so a caller has no other to choose.
 */
#include "platform/offscreen/offscreen_draw.h"

#include <utility>

namespace {
constexpr int kModeBits = 16;  // the one full-screen mode offered
}  // namespace

OffscreenDraw::OffscreenDraw(FrameHandler onPresent, int controlWidth, int controlHeight)
    : onPresent_(std::move(onPresent)), controlWidth_(controlWidth), controlHeight_(controlHeight) {}

std::vector<DisplayMode> OffscreenDraw::DisplayModes() {
  return {{controlWidth_, controlHeight_, kModeBits}};
}
