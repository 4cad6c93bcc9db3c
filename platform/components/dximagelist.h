#pragma once
// Named picture lists bound to the drawing control. Each picture is cut into
// patterns and converted to the back buffer's pixel format, with its key
// colour, whenever the drawing surface is set up.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/dib.h"
#include "platform/engine/surface.h"

class TDXDraw;

class TPictureCollectionItem {
 public:
  std::string Name;
  int PatternWidth = 0;   // 0: the bitmap's own width
  int PatternHeight = 0;  // 0: the bitmap's own height
  TDIB Picture;
  // Whether the converted copy belongs in system rather than video memory;
  // our copies all live in ordinary memory, so the setting changes nothing
  // and is kept as set.
  struct {
    bool SystemMemory = false;
  } Inert;
  bool Transparent = false;
  Rgb TransparentColor;

  // The entry's size: the pattern size with each 0 replaced by the bitmap's.
  int Width() const { return PatternWidth > 0 ? PatternWidth : Picture.Width(); }
  int Height() const { return PatternHeight > 0 ? PatternHeight : Picture.Height(); }
  int PatternCount() const;
  // The rectangle of pattern `index` in the bitmap; nothing when out of range.
  std::optional<TRect> PatternRect(int index) const;

  // The converted copy; null while the drawing surface is not set up.
  const PatternSheet* Sheet() const { return sheet_.get(); }
  void Restore(PixelFormat format);
  void Finalize() { sheet_.reset(); }

 private:
  std::unique_ptr<PatternSheet> sheet_;
};

class TDXImageList {
 public:
  explicit TDXImageList(TDXDraw& dxDraw);
  ~TDXImageList();
  TDXImageList(const TDXImageList&) = delete;
  TDXImageList& operator=(const TDXImageList&) = delete;

  TPictureCollectionItem& Add();
  int Count() const { return static_cast<int>(items_.size()); }
  TPictureCollectionItem& Items(int index) { return *items_.at(static_cast<std::size_t>(index)); }
  const TPictureCollectionItem& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  // Letter case ignored; throws std::runtime_error "Image '<name>' not found".
  TPictureCollectionItem& FindPicture(std::string_view name);

  // The 256-entry colour table: the 16 system colours at 0 to 7 and 248 to
  // 255, then each new colour of the pictures' palettes, in list order, at
  // the lowest free entry.
  std::array<Rgb, 256> ColorTable() const;

  // Called by the drawing control as its surface comes and goes.
  void Initialize(PixelFormat format);
  void Finalize();

 private:
  TDXDraw& dxDraw_;
  std::vector<std::unique_ptr<TPictureCollectionItem>> items_;
};
