// Every picture the intro shows, one painter per picture. Each returns the
// picture at its final size; quantising and writing happen in the catalogue.
#pragma once

#include "image.h"

namespace artgen {

// Title scenes.
Image paintFon();        // title picture: dusk sky and the gold title
Image paintPresents();   // caption "presents"
Image paintNadpis();     // the birthday inscription
Image paintFonSpiral();  // the turning spiral
Image paintMirra();      // the birthday girl with balloons and cake
Image paintQuatro();     // the closing picture

// Landscape scene.
Image paintGory();       // sky and mountains, tiles horizontally
Image paintTrav1();      // near grass, tiles horizontally
Image paintTrav2();      // far grass
Image paintTrav3();      // middle grass
Image paintPlan();       // glider heading right, four frames
Image paintRaketa();     // rocket flame, three frames
Image paintQmirra();     // the player's character on her sled
Image paintPodarok();    // a gift box

// Bitmap fonts.
Image paintYellowText(); // scroller glyphs, 96 cells of 22 x 22
Image paintDarkGold();   // score glyphs, 64 cells of 31 x 31

// Setup dialog.
Image paintBanner();

}  // namespace artgen
