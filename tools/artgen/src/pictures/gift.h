// A wrapped gift box, shared by the sprite and the closing picture.
#pragma once

#include "common.h"

namespace artgen {

struct GiftColours {
    Rgb box, boxShade, ribbon, ribbonShade, dots;
};
extern const GiftColours kRoseGift, kTealGift, kVioletGift, kGoldGift;

// Draws the gift so that its 45 x 55 design box has its top-left at
// `origin`, scaled by `scale`.
void drawGift(Image& img, Frame f, const GiftColours& c);

}  // namespace artgen
