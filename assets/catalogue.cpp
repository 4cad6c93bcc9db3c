#include "assets/catalogue.h"

#include <string>

#include "assets/embedded.h"
#include "platform/dximagelist.h"
#include "platform/dxsound.h"

const std::array<PictureEntry, 2> kGlyphSheets = {{
    {"yellowtext", 22, 22, true, {61, 17, 123}, true},
    {"darkgold", 31, 31, true, {76, 38, 108}, false},
}};

const std::array<PictureEntry, 16> kScenePictures = {{
    {"fon", 0, 0, false, {}, true},
    {"plan", 100, 70, true, {0, 255, 0}, true},
    {"plan2", 100, 70, true, {0, 255, 0}, true},
    {"mirra", 0, 0, true, {252, 4, 252}, false},
    {"qmirra", 0, 0, true, {226, 0, 127}, false},
    {"trav1", 0, 0, true, {255, 0, 255}, false},
    {"trav2", 0, 0, true, {255, 0, 255}, false},
    {"trav3", 0, 0, true, {255, 0, 255}, false},
    {"gory", 0, 0, false, {}, false},
    {"podarok", 0, 0, true, {255, 0, 255}, false},
    {"fonspiral", 0, 0, false, {}, true},
    {"nmirras", 0, 0, true, {252, 4, 252}, false},
    {"nadpis", 0, 0, true, {255, 0, 255}, false},
    {"raketa", 100, 18, true, {255, 0, 255}, false},
    {"quatro", 0, 0, false, {}, false},
    {"presents", 0, 0, false, {}, false},
}};

void LoadPictures(TDXImageList& list, const PictureEntry* first, const PictureEntry* last) {
  for (const PictureEntry* e = first; e != last; ++e) {
    TPictureCollectionItem& item = list.Add();
    item.Name = e->name;
    item.PatternWidth = e->patternWidth;
    item.PatternHeight = e->patternHeight;
    item.Transparent = e->transparent;
    item.TransparentColor = e->key;
    item.SystemMemory = e->systemMemory;
    item.Picture = TDIB::FromBmp(EmbeddedAsset(std::string("pictures/") + e->name + ".bmp"));
  }
}

void LoadGlyphSheets(TDXImageList& list) {
  LoadPictures(list, kGlyphSheets.data(), kGlyphSheets.data() + kGlyphSheets.size());
}

void LoadScenePictures(TDXImageList& list) {
  LoadPictures(list, kScenePictures.data(), kScenePictures.data() + kScenePictures.size());
}

void LoadWaves(TDXWaveList& list) {
  for (const char* name : {"Hit", "Tada"}) {
    TWaveCollectionItem& item = list.Add();
    item.Name = name;
    item.Looped = false;
    item.MaxPlayingCount = 0;
    const auto bytes = EmbeddedAsset(std::string("waves/") + name + ".wav");
    item.Wave.assign(bytes.begin(), bytes.end());
  }
}
