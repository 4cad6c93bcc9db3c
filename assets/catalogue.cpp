/*
 * Describes the pictures in constexpr tables and fills the image and wave lists from the embedded
 * files. A table row gives the name, from which PictureFile builds the path that EmbeddedAsset
 * looks up, and the settings that LoadPictures copies into a new list item. Rows are added in
 * table order, so the compile-time check of their indices also guards the order in which the list
 * is filled.
 */
#include "assets/catalogue.h"

#include <span>
#include <string>

#include "assets/embedded.h"
#include "platform/components/dximagelist.h"
#include "platform/components/dxsound.h"

namespace {

constexpr std::array<PictureEntry, 2> kGlyphSheetTable = {{
    {0, "yellowtext", 22, 22, true, {61, 17, 123}, true},
    {1, "darkgold", 31, 31, true, {76, 38, 108}, false},
}};

// Every ScenePicture names its own row: the table and the enum move together.
constexpr std::array<PictureEntry, kScenePictureCount> kScenePictureTable = {{
    {kFon, "fon", 0, 0, false, {}, true},
    {kPlan, "plan", 100, 70, true, {0, 255, 0}, true},
    {kPlan2, "plan2", 100, 70, true, {0, 255, 0}, true},
    {kMirra, "mirra", 0, 0, true, {252, 4, 252}, false},
    {kQmirra, "qmirra", 0, 0, true, {226, 0, 127}, false},
    {kTrav1, "trav1", 0, 0, true, kKeyColour, false},
    {kTrav2, "trav2", 0, 0, true, kKeyColour, false},
    {kTrav3, "trav3", 0, 0, true, kKeyColour, false},
    {kGory, "gory", 0, 0, false, {}, false},
    {kPodarok, "podarok", 0, 0, true, kKeyColour, false},
    {kFonSpiral, "fonspiral", 0, 0, false, {}, true},
    {kNMirras, "nmirras", 0, 0, true, {252, 4, 252}, false},
    {kNadpis, "nadpis", 0, 0, true, kKeyColour, false},
    {kRaketa, "raketa", 100, 18, true, kKeyColour, false},
    {kQuatro, "quatro", 0, 0, false, {}, false},
    {kPresents, "presents", 0, 0, false, {}, false},
}};

// With rows 1 and 2 swapped, row 1 holds index 2 and the build stops. A row left out at the end is
// zero-filled, so its index 0 fails too.
template <std::size_t N>
constexpr bool InOrder(const std::array<PictureEntry, N>& table) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i].index != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(InOrder(kGlyphSheetTable));
static_assert(InOrder(kScenePictureTable), "each row of the table must stand at its ScenePicture's place");

}  // namespace

// The header can only declare this array extern; the constexpr table behind it is what
// static_assert can read.
const std::array<PictureEntry, kScenePictureCount> kScenePictures = kScenePictureTable;

std::string PictureFile(const PictureEntry& entry) { return std::string("pictures/") + entry.name + ".bmp"; }

namespace {

// A name with no embedded file is not caught here: FromBmp is then handed an empty span.
void LoadPictures(TDXImageList& list, std::span<const PictureEntry> entries) {
  for (const PictureEntry& e : entries) {
    TPictureCollectionItem& item = list.Add();
    item.Name = e.name;
    item.PatternWidth = e.patternWidth;
    item.PatternHeight = e.patternHeight;
    item.Transparent = e.transparent;
    item.TransparentColor = e.key;
    item.Inert.SystemMemory = e.systemMemory;
    item.Picture = TDIB::FromBmp(EmbeddedAsset(PictureFile(e)));
  }
}

}  // namespace

void LoadGlyphSheets(TDXImageList& list) { LoadPictures(list, kGlyphSheetTable); }

void LoadScenePictures(TDXImageList& list) { LoadPictures(list, kScenePictures); }

// Hit is added before Tada, and each item's name is also its file's name.
void LoadWaves(TDXWaveList& list) {
  for (const char* name : {"Hit", "Tada"}) {
    TWaveCollectionItem& item = list.Add();
    item.Name = name;
    item.Looped = false;
    item.MaxPlayingCount = 0;
    const auto bytes = EmbeddedAsset(std::string("waves/") + name + ".wav");
    // The item gets its own copy of the bytes, unlike the span, which only views the embedded
    // data.
    item.Wave.assign(bytes.begin(), bytes.end());
  }
}
