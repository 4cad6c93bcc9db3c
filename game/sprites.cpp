// The Player and the 99 gifts, the last step of the window's creation.
#include "game/gift_sprite.h"
#include "game/player_sprite.h"
#include "intro/main_form.h"
#include "intro/program_vars.h"

namespace {

constexpr double kPlayerStartX = 100, kPlayerStartY = 100;  // pixels
constexpr double kFirstGiftX = 500;                         // pixels
constexpr double kGiftSpacing = 400;                        // pixels between gifts
constexpr int kGiftTopMargin = 10;                          // pixels
constexpr int kGiftHeightSpan = 80;                         // pixels of the surface height no gift starts in

}  // namespace

void TMainForm::CreateSprites() {
  TSpriteEngine& root = DXSpriteEngine1.Engine;

  // The engine owns the sprites from here on.
  Player = new TMySprite(&root, *this);
  Player->Image = &DXImageList1.FindPicture("qmirra");
  Player->X = kPlayerStartX;
  Player->Y = kPlayerStartY;
  Player->Width = Player->Image->Width();
  Player->Height = Player->Image->Height();

  for (int i = 0; i < kGiftCount; ++i) {
    TEnemySprite* gift = new TEnemySprite(&root);
    Gifts[static_cast<std::size_t>(i)] = gift;
    gift->Image = &DXImageList1.FindPicture("podarok");
    gift->X = kFirstGiftX + kGiftSpacing * i;
    // No surface exists yet: this is the configured height.
    gift->Y = random_.RandomBelow(DXDraw.SurfaceHeight() - kGiftHeightSpan) + kGiftTopMargin;
    gift->Width = gift->Image->Width();
    gift->Height = gift->Image->Height();
  }
}
