#include "platform/components/dxsprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/components/dxdraw.h"
#include "platform/components/dximagelist.h"

namespace {

// Truncates toward zero, stopping at the ends of the int range so that a
// sprite however far off the surface still has a box.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(value), kMin, kMax));
}

// Boxes that merely share an edge do not overlap.
bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Right and bottom edges in 64 bits cannot wrap; boxes near the int limits
// are clamped there.
TRect BoxAt(int left, int top, int width, int height) {
  constexpr long long kMax = std::numeric_limits<int>::max();
  return {left, top, static_cast<int>(std::min(kMax, static_cast<long long>(left) + width)),
          static_cast<int>(std::min(kMax, static_cast<long long>(top) + height))};
}

}  // namespace

TSprite::TSprite(TSprite* parent) : parent_(parent) {
  if (parent_ == nullptr) return;
  engine_ = parent_->engine_ ? parent_->engine_ : dynamic_cast<TSpriteEngine*>(parent_);
  parent_->children_.push_back(this);
  parent_->InsertIntoDrawList(this);
}

TSprite::~TSprite() {
  DestroyChildren();
  if (parent_) {
    std::erase(parent_->children_, this);
    std::erase(parent_->drawList_, this);
  }
  if (engine_) std::erase(engine_->deadList_, this);
}

void TSprite::DestroyChildren() {
  // Each child takes itself out of the lists as it goes.
  while (!children_.empty()) delete children_.back();
}

void TSprite::InsertIntoDrawList(TSprite* child) {
  const auto at = std::find_if(drawList_.begin(), drawList_.end(),
                               [child](const TSprite* s) { return s->depth_ >= child->depth_; });
  drawList_.insert(at, child);
}

void TSprite::SetDepth(int depth) {
  if (depth == depth_) return;
  depth_ = depth;
  if (parent_ == nullptr) return;
  std::erase(parent_->drawList_, this);
  parent_->InsertIntoDrawList(this);
}

void TSprite::Kill() {
  if (engine_ == nullptr || dead_) return;
  dead_ = true;
  engine_->deadList_.push_back(this);
}

double TSprite::WorldX() const { return parent_ ? parent_->WorldX() + X : X; }
double TSprite::WorldY() const { return parent_ ? parent_->WorldY() + Y : Y; }

void TSprite::OnCollide(TSprite& /*other*/, bool& /*done*/) {}
void TSprite::OnDraw() {}
void TSprite::OnMove(int /*moveCount*/) {}
bool TSprite::AllowsCollision(TSprite& /*other*/) { return true; }

TRect TSprite::GetBounds() const {
  return BoxAt(TruncateToInt(WorldX()), TruncateToInt(WorldY()), Width, Height);
}

void TSprite::Move(int moveCount) {
  if (!Moving) return;
  OnMove(moveCount);
  // By index: a move handler may create sprites, which appends to the list.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Move(moveCount);
}

void TSprite::Draw(const TRect& surfaceRect) {
  if (!Visible) return;
  if (Overlap(GetBounds(), surfaceRect)) OnDraw();
  for (std::size_t i = 0; i < drawList_.size(); ++i) drawList_[i]->Draw(surfaceRect);
}

int TSprite::CheckCollisions() {
  if (engine_ == nullptr || dead_ || !CollisionEnabled) return 0;
  TSpriteEngine::CollisionPass& pass = engine_->pass_;
  pass = {0, false, GetBounds(), this};
  // The count is taken once: sprites created by a collision handler wait for
  // the next pass.
  const std::size_t count = engine_->children_.size();
  for (std::size_t i = 0; i < count && i < engine_->children_.size(); ++i) {
    engine_->CollisionVisit(*engine_->children_[i]);
  }
  return pass.hits;
}

void TSpriteEngine::CollisionVisit(TSprite& candidate) {
  CollisionPass& pass = pass_;
  if (!candidate.CollisionEnabled) return;
  TSprite& sprite = *pass.sprite;
  if (&candidate != &sprite && Overlap(candidate.GetBounds(), pass.rect) &&
      sprite.AllowsCollision(candidate) && candidate.AllowsCollision(sprite)) {
    ++pass.hits;
    sprite.OnCollide(candidate, pass.done);
    if (!sprite.CollisionEnabled || sprite.dead_) pass.done = true;
  }
  // Done stops only the descent into this sprite's children; the loop over
  // the root's children runs to its end.
  if (pass.done) return;
  for (std::size_t i = 0; i < candidate.children_.size(); ++i) CollisionVisit(*candidate.children_[i]);
}

TSpriteEngine::TSpriteEngine() : TSprite(nullptr) {}

// The sprites leave the dead list as they go, so they must go while it lives.
TSpriteEngine::~TSpriteEngine() { DestroyChildren(); }

void TSpriteEngine::SetSurface(Surface* surface) {
  surface_ = surface;
  surfaceRect_ = surface ? TRect{0, 0, surface->width, surface->height} : TRect{};
}

void TSpriteEngine::FreeDead() {
  while (!deadList_.empty()) delete deadList_.back();
}

void TSpriteEngine::DrawSprites() {
  if (surface_ == nullptr) return;
  Draw(surfaceRect_);
}

void TImageSprite::OnDraw() {
  TSpriteEngine* root = Engine();
  if (Image == nullptr || root == nullptr || root->DrawSurface() == nullptr) return;
  const TRect box = GetBounds();
  const int pattern = AnimStart + TruncateToInt(AnimPos);
  // Centred in the sprite's box; the halving truncates toward zero.
  const int x = box.Left + (Width - Image->Width()) / 2;
  const int y = box.Top + (Height - Image->Height()) / 2;
  BlitPattern(*root->DrawSurface(), Image->Sheet(), pattern, x, y);
}

void TImageSprite::OnMove(int moveCount) {
  if (AnimCount <= 0 || AnimSpeed == 0) return;
  AnimPos = std::fmod(AnimPos + AnimSpeed * moveCount, static_cast<double>(AnimCount));
  if (AnimPos < 0) AnimPos += AnimCount;
}

TDXSpriteEngine::TDXSpriteEngine(TDXDraw& dxDraw) : dxDraw_(dxDraw) {}

void TDXSpriteEngine::DrawSprites() {
  // The back buffer exists exactly while the surface is set up: taking it
  // here follows every set-up and shut-down of the surface.
  Engine.SetSurface(dxDraw_.BackBuffer());
  Engine.DrawSprites();
}
