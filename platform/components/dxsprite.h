#pragma once
// The sprite engine: a tree of sprites under one root, moved, collided and
// drawn once per frame. The engine owns every sprite; a sprite is created
// with `new` under its parent and destroyed by the engine (FreeDead, or the
// root going away), never by its creator.

#include <cstdint>
#include <vector>

#include "platform/engine/surface.h"

class TDXDraw;
class TPictureCollectionItem;
class TSpriteEngine;

class TSprite {
 public:
  // Joins the parent: last of its children, and in its draw list before the
  // first sprite of equal or greater depth. The root has no parent.
  explicit TSprite(TSprite* parent);
  // Destroys the children first, then leaves the parent's lists and the
  // engine's dead list.
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  TSpriteEngine* Engine() const { return engine_; }  // null for the root
  bool Dead() const { return dead_; }
  int Count() const { return static_cast<int>(children_.size()); }
  TSprite& Items(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  int Depth() const { return depth_; }
  // Moves the sprite in its parent's draw list by the same rule as a new one.
  void SetDepth(int depth);

  // Taking part in collision passes, moving and drawing; each flag also
  // covers the sprite's children.
  bool CollisionEnabled = true;
  bool Moving = true;
  bool Visible = true;
  double X = 0, Y = 0;        // top-left, pixels, relative to the parent
  int Width = 0, Height = 0;  // pixels

  // Marks the sprite for the engine's next FreeDead; it stays in the tree,
  // moving, colliding and drawing, until then.
  void Kill();
  // One collision pass of this sprite against the root's children; returns
  // the number of hits.
  int CheckCollisions();

  // Position on the root's surface.
  double WorldX() const;
  double WorldY() const;

  virtual void OnCollide(TSprite& other, bool& done);
  virtual void OnDraw();
  virtual void OnMove(int moveCount);
  // The box: the world position truncated toward zero, width by height.
  virtual TRect GetBounds() const;
  virtual bool AllowsCollision(TSprite& other);

 protected:
  friend class TSpriteEngine;
  void Move(int moveCount);
  void Draw(const TRect& surfaceRect);
  void DestroyChildren();

 private:
  void InsertIntoDrawList(TSprite* child);

  TSpriteEngine* engine_ = nullptr;
  TSprite* parent_ = nullptr;
  bool dead_ = false;
  int depth_ = 0;
  std::vector<TSprite*> children_;  // owned, in creation order
  std::vector<TSprite*> drawList_;  // the same sprites, by depth
};

// The root: the dead list, the surface the tree draws on, and the state of
// the collision pass under way.
class TSpriteEngine : public TSprite {
 public:
  TSpriteEngine();
  ~TSpriteEngine() override;

  // The surface to draw on, or null while there is none; its rectangle is
  // (0, 0, width, height).
  void SetSurface(Surface* surface);
  Surface* DrawSurface() const { return surface_; }
  const TRect& SurfaceRect() const { return surfaceRect_; }

  void MoveSprites(int moveCount) { Move(moveCount); }
  // Destroys the dead sprites, the last killed first.
  void FreeDead();
  void DrawSprites();
  int DeadCount() const { return static_cast<int>(deadList_.size()); }

 private:
  friend class TSprite;
  struct CollisionPass {
    int hits = 0;
    bool done = false;
    TRect rect;
    TSprite* sprite = nullptr;
  };

  void CollisionVisit(TSprite& candidate);

  std::vector<TSprite*> deadList_;
  CollisionPass pass_;
  Surface* surface_ = nullptr;
  TRect surfaceRect_;
};

// A sprite that shows one pattern of a picture.
class TImageSprite : public TSprite {
 public:
  using TSprite::TSprite;

  const TPictureCollectionItem* Image = nullptr;
  // The pattern drawn is AnimStart + AnimPos truncated; AnimPos advances by
  // AnimSpeed per move and wraps within AnimCount patterns.
  int AnimStart = 0;
  int AnimCount = 0;
  double AnimPos = 0;
  double AnimSpeed = 0;

  void OnDraw() override;
  void OnMove(int moveCount) override;
};

// The window's sprite engine component: the root, drawing on the back
// buffer of the drawing control while it has one.
class TDXSpriteEngine {
 public:
  explicit TDXSpriteEngine(TDXDraw& dxDraw);
  TDXSpriteEngine(const TDXSpriteEngine&) = delete;
  TDXSpriteEngine& operator=(const TDXSpriteEngine&) = delete;

  TSpriteEngine Engine;

  void MoveSprites(int moveCount) { Engine.MoveSprites(moveCount); }
  void FreeDead() { Engine.FreeDead(); }
  // Draws nothing unless the drawing surface is set up.
  void DrawSprites();

 private:
  TDXDraw& dxDraw_;
};
