// Pieces of the birthday girl's portrait, in a 320 x 190 design frame.
#pragma once

#include "common.h"

namespace artgen {

void drawGirl(Image& img, Frame f, bool partyHat);  // head, hair, shoulders; a hat or a bow
void drawCake(Image& img, Frame f);   // the cake she holds, with her hands
void drawBalloon(Image& img, Frame f, Vec2 centre, float radius, Rgb colour, Vec2 stringEnd);

}  // namespace artgen
