/*
 * Holds the source pictures and makes from each a sheet in the back buffer's pixel format. A list
 * attaches itself to the drawing control on construction; the control then calls Initialize to
 * build the sheets and Finalize to drop them, while the source bitmaps stay for the next
 * conversion.
 */
#include "platform/components/dximagelist.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/components/dxdraw.h"
#include "platform/engine/names.h"

int TPictureCollectionItem::PatternCount() const {
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return 0;
  if (w == Picture.Width() && h == Picture.Height()) return 1;
  // Whole patterns count, leftover edges do not: a 100 x 64 bitmap cut at 32 x 32 gives 3 * 2 = 6.
  return (Picture.Width() / w) * (Picture.Height() / h);
}

std::optional<TRect> TPictureCollectionItem::PatternRect(int index) const {
  // A valid index implies a positive pattern size, so the division below cannot be by zero.
  if (index < 0 || index >= PatternCount()) return std::nullopt;
  return PatternCell(index, std::max(1, Picture.Width() / Width()), Width(), Height());
}

void TPictureCollectionItem::Restore(PixelFormat format) {
  auto sheet = std::make_unique<PatternSheet>();
  sheet->image = OwnedSurface(Picture.Width(), Picture.Height(), format);
  Surface& s = sheet->image.View();
  for (int y = 0; y < Picture.Height(); ++y) {
    for (int x = 0; x < Picture.Width(); ++x) s.SetPixel(x, y, MapRgb(format, Picture.Pixel(x, y)));
  }
  sheet->transparent = Transparent;
  // The key goes through the same conversion as the pixels, so that it still equals them in a
  // format with fewer bits.
  sheet->key = MapRgb(format, TransparentColor);
  sheet->patternWidth = Width();
  sheet->patternHeight = Height();
  sheet->columns = std::max(1, Picture.Width() / std::max(1, Width()));
  sheet->count = PatternCount();
  // Replaced last, so a failed allocation above leaves the previous sheet in place.
  sheet_ = std::move(sheet);
}

TDXImageList::TDXImageList(TDXDraw& dxDraw) : dxDraw_(dxDraw) { dxDraw_.AttachImageList(this); }

TDXImageList::~TDXImageList() { dxDraw_.DetachImageList(this); }

TPictureCollectionItem& TDXImageList::Add() {
  // Each item has its own allocation, so references handed out earlier stay valid as the list
  // grows.
  items_.push_back(std::make_unique<TPictureCollectionItem>());
  return *items_.back();
}

TPictureCollectionItem& TDXImageList::FindPicture(std::string_view name) {
  for (auto& item : items_) {
    // The first match wins when names repeat.
    if (SameName(name, item->Name)) return *item;
  }
  throw std::runtime_error("Image '" + std::string(name) + "' not found");
}

std::array<Rgb, 256> TDXImageList::ColorTable() const {
  static constexpr std::array<Rgb, 16> kSystemColours = {{
      {0, 0, 0},
      {128, 0, 0},
      {0, 128, 0},
      {128, 128, 0},
      {0, 0, 128},
      {128, 0, 128},
      {0, 128, 128},
      {192, 192, 192},
      {128, 128, 128},
      {255, 0, 0},
      {0, 255, 0},
      {255, 255, 0},
      {0, 0, 255},
      {255, 0, 255},
      {0, 255, 255},
      {255, 255, 255},
  }};
  std::array<Rgb, 256> table{};
  std::array<bool, 256> used{};
  for (int i = 0; i < 8; ++i) {
    table[i] = kSystemColours[i];
    table[248 + i] = kSystemColours[8 + i];
    used[i] = used[248 + i] = true;
  }
  int next = 8;  // the lowest free entry
  for (const auto& item : items_) {
    for (const Rgb colour : item->Picture.Palette()) {
      // Entries 8 to 247 leave room for 240 picture colours; later ones are dropped.
      if (next > 247) return table;
      bool present = false;
      // A palette's pure red is already at entry 249 and takes no new one; used keeps unfilled
      // entries out of the comparison.
      for (int i = 0; i < 256 && !present; ++i) present = used[i] && table[i] == colour;
      if (present) continue;
      table[next] = colour;
      used[next] = true;
      ++next;
    }
  }
  return table;
}

void TDXImageList::Initialize(PixelFormat format) {
  for (auto& item : items_) item->Restore(format);
}

void TDXImageList::Finalize() {
  for (auto& item : items_) item->Finalize();
}
