#include "game/sprites.h"

#include "game/gift_sprite.h"
#include "game/random.h"
#include "platform/components/dxdraw.h"
#include "platform/components/dximagelist.h"

namespace {

constexpr double kPlayerStartX = 100, kPlayerStartY = 100;  // pixels
constexpr double kFirstGiftX = 500;                         // pixels
constexpr double kGiftSpacing = 400;                        // pixels between gifts
constexpr int kGiftTopMargin = 10;                          // pixels
constexpr int kGiftHeightSpan = 80;                         // pixels of the surface height no gift starts in

}  // namespace

TMySprite* Player = nullptr;
std::array<TEnemySprite*, kGiftCount> Gifts{};

void CreateSprites(TDXSpriteEngine& engine, TDXImageList& pictures, RandomGenerator& random,
                   const PlayerContext& context) {
  TSpriteEngine& root = engine.Engine;

  // The engine owns the sprites from here on.
  Player = new TMySprite(&root, context);
  Player->Image = &pictures.FindPicture("qmirra");
  Player->X = kPlayerStartX;
  Player->Y = kPlayerStartY;
  Player->Width = Player->Image->Width();
  Player->Height = Player->Image->Height();

  for (int i = 0; i < kGiftCount; ++i) {
    TEnemySprite* gift = new TEnemySprite(&root);
    Gifts[static_cast<std::size_t>(i)] = gift;
    gift->Image = &pictures.FindPicture("podarok");
    gift->X = kFirstGiftX + kGiftSpacing * i;
    // No surface exists yet: this is the configured height.
    gift->Y = random.RandomBelow(context.draw.SurfaceHeight() - kGiftHeightSpan) + kGiftTopMargin;
    gift->Width = gift->Image->Width();
    gift->Height = gift->Image->Height();
  }
}
