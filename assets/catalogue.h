#pragma once
// The pictures and waves the intro window carries: each one's name, pattern
// grid and key colour, and the loading of the lists from the embedded files.

#include <array>
#include <string>

#include "platform/engine/surface.h"

class TDXImageList;
class TDXWaveList;

struct PictureEntry {
  int index;  // the entry's own place in its list, checked by the compiler
  const char* name;
  int patternWidth, patternHeight;  // 0: the bitmap's own size
  bool transparent;
  Rgb key;
  bool systemMemory;
};

// The key colour of most of the art: the pictures drawn over others, and the
// gift box that is also the program's icon. The build reads it from here
// for the icons it makes.
inline constexpr Rgb kKeyColour{255, 0, 255};

// DXImageList1: the scene and sprite pictures, by index.
enum ScenePicture : int {
  kFon,
  kPlan,
  kPlan2,
  kMirra,
  kQmirra,
  kTrav1,
  kTrav2,
  kTrav3,
  kGory,
  kPodarok,
  kFonSpiral,
  kNMirras,
  kNadpis,
  kRaketa,
  kQuatro,
  kPresents,
  kScenePictureCount
};
extern const std::array<PictureEntry, kScenePictureCount> kScenePictures;

// The embedded file that holds a picture: "pictures/<name>.bmp".
std::string PictureFile(const PictureEntry& entry);

// Fill the lists from the pictures and waves carried in the program:
// ImageList with the glyph sheets of the two bitmap fonts, DXImageList1
// with the scene pictures, DXWaveList1 with the waves.
void LoadGlyphSheets(TDXImageList& list);
void LoadScenePictures(TDXImageList& list);
void LoadWaves(TDXWaveList& list);
