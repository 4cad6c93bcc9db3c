// The sprite engine on an 8 x 8 surface with 2 x 2 pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intro/main_form.h"
#include "platform/components/dxdraw.h"
#include "platform/components/dximagelist.h"
#include "platform/components/dxsprite.h"
#include "tests/support/bmp.h"
#include "tests/support/memory_backends.h"
#include "tests/support/pixels.h"

namespace {

constexpr PixelFormat kFormat = PixelFormat::XRGB8888;
constexpr Rgb kKey{255, 0, 255};

// A 2 x 2 picture of one colour, or with its top-left pixel in the key colour.
TPictureCollectionItem Picture(Rgb colour, bool keyedCorner = false) {
  TPictureCollectionItem item;
  // The palette holds the colour at index 0 and the key at index 1, so a keyed corner is one pixel
  // byte set to 1.
  item.Picture = TDIB::FromBmp(
      MakeBmp8(2, 2, {colour, kKey}, {keyedCorner ? std::uint8_t{1} : std::uint8_t{0}, 0, 0, 0}));
  item.Transparent = true;
  item.TransparentColor = kKey;
  item.Restore(kFormat);
  return item;
}

// Writes what happens to it into a shared log.
class LoggingSprite : public TImageSprite {
 public:
  LoggingSprite(TSprite* parent, std::string name, std::vector<std::string>& log)
      : TImageSprite(parent), name_(std::move(name)), log_(log) {
    // The same size as the test pictures, and the size all the box arithmetic below counts on.
    Width = Height = 2;
  }
  ~LoggingSprite() override { log_.push_back("free " + name_); }
  // Does not call TImageSprite::OnMove, so a logging sprite records its moves but does not
  // animate; the animation test uses a plain TImageSprite for that reason.
  void OnMove(int moveCount) override { log_.push_back("move " + name_ + " " + std::to_string(moveCount)); }
  void OnDraw() override {
    log_.push_back("draw " + name_);
    TImageSprite::OnDraw();
  }
  void OnCollide(TSprite& other, bool& done) override {
    // The cast holds only while every sprite that can be hit in these trees is a LoggingSprite.
    // Adding another type to a collision test would break it.
    log_.push_back("hit " + name_ + " " + static_cast<LoggingSprite&>(other).name_);
    // Kills the sprite in the middle of its own pass, to see how the rest of that pass behaves.
    if (killSelfOnHit) Kill();
    if (setDone) done = true;
  }
  bool killSelfOnHit = false;
  bool setDone = false;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

struct EngineFixture : ::testing::Test {
  std::vector<std::string> log;  // outlives the sprites that write to it
  OwnedSurface surface{8, 8, kFormat};
  // Declared last and so destroyed first: freeing its sprites still writes to the log, and it
  // holds a pointer to the surface.
  TSpriteEngine root;

  EngineFixture() { root.SetSurface(&surface.View()); }
  // The sprite belongs to its parent, or to the root when none is given. The reference is good
  // only until FreeDead or the tree's destructor frees the sprite, so tests must not use it after
  // that.
  LoggingSprite& Add(const std::string& name, double x = 0, double y = 0, TSprite* parent = nullptr) {
    auto* s = new LoggingSprite(parent ? parent : &root, name, log);
    s->X = x, s->Y = y;
    return *s;
  }
  // Hands over the log and leaves it empty, so each check sees only what happened since the last
  // call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using SpriteEngine = EngineFixture;

TEST_F(SpriteEngine, ChildrenKeepCreationOrderAndTheDrawListGoesByDepth) {
  struct Case {
    std::vector<int> depths;         // in creation order
    std::vector<std::string> drawn;  // draw order
  };
  // Lower depths are drawn first. In the last case b has depth 0 and leads, then c goes ahead of a
  // because it came later to the same depth 1.
  const Case cases[] = {
      {{0, 0, 0}, {"c", "b", "a"}},  // equal depths: each new sprite goes first
      {{1, 2, 3}, {"a", "b", "c"}},
      {{2, 0, 1}, {"b", "c", "a"}},
      {{1, 0, 1}, {"b", "c", "a"}},
  };
  for (const Case& c : cases) {
    TSpriteEngine tree;
    tree.SetSurface(&surface.View());
    for (std::size_t i = 0; i < c.depths.size(); ++i) {
      auto* s = new LoggingSprite(&tree, std::string(1, static_cast<char>('a' + i)), log);
      s->SetDepth(c.depths[i]);
    }
    // Setting depths reorders only the draw list; Items must still give a, b, c.
    for (int i = 0; i < tree.Count(); ++i)
      EXPECT_EQ(static_cast<LoggingSprite&>(tree.Items(i)).Name(),
                std::string(1, static_cast<char>('a' + i)));
    // Drops the "free" lines that the previous case's tree wrote when it was destroyed.
    Take();
    tree.DrawSprites();
    std::vector<std::string> drawn;
    // Cuts off "draw ", five characters, to leave the name.
    for (const std::string& line : Take()) drawn.push_back(line.substr(5));
    EXPECT_EQ(drawn, c.drawn);
  }
  Take();  // the trees' sprites freed
}

TEST_F(SpriteEngine, MovesInCreationOrderAndSkipsTheChildrenOfAStillSprite) {
  LoggingSprite& a = Add("a");
  Add("a1", 0, 0, &a);
  LoggingSprite& b = Add("b");
  Add("b1", 0, 0, &b);
  // Stops b itself as well as b1: neither appears in the log.
  b.Moving = false;
  root.MoveSprites(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"move a 1", "move a1 1"}));
}

TEST_F(SpriteEngine, AKilledSpriteStaysUntilFreeDeadWhichGoesFromTheLast) {
  LoggingSprite& a = Add("a");
  LoggingSprite& b = Add("b");
  Add("b1", 0, 0, &b);
  LoggingSprite& c = Add("c");
  a.Kill();
  c.Kill();
  a.Kill();  // once only
  // Killed last though created second, which tells the two orders apart: going back by creation
  // would free c first, going back by kill frees b first.
  b.Kill();
  EXPECT_EQ(root.DeadCount(), 3);
  EXPECT_TRUE(a.Dead());

  root.MoveSprites(1);  // the dead still move, collide and draw
  root.DrawSprites();
  // Four moves and four draws: a, b, b1 and c.
  EXPECT_EQ(Take().size(), 8u);

  root.FreeDead();
  // The last killed first, and its children with it. (A logging destructor
  // runs before the base destroys the children.)
  EXPECT_EQ(Take(), (std::vector<std::string>{"free b", "free b1", "free c", "free a"}));
  EXPECT_EQ(root.Count(), 0);
  EXPECT_EQ(root.DeadCount(), 0);
}

TEST_F(SpriteEngine, AKilledChildOfAKilledParentIsFreedOnce) {
  LoggingSprite& a = Add("a");
  LoggingSprite& a1 = Add("a1", 0, 0, &a);
  // The child enters the dead list before its parent. FreeDead starts from the last, so a goes
  // first and takes a1 with it, and a1's own entry must not lead to a second free.
  a1.Kill();
  a.Kill();
  root.FreeDead();
  EXPECT_EQ(Take(), (std::vector<std::string>{"free a", "free a1"}));
  root.Kill();  // the root has no engine: nothing
  EXPECT_EQ(root.DeadCount(), 0);
}

TEST_F(SpriteEngine, TheRootFreesEverySprite) {
  {
    TSpriteEngine tree;
    LoggingSprite* a = new LoggingSprite(&tree, "a", log);
    new LoggingSprite(a, "a1", log);
    // Now a is both a child of the tree and on its dead list, yet the destructor must free it only
    // once.
    a->Kill();
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"free a", "free a1"}));
}

TEST_F(SpriteEngine, BoxesComeFromTruncatedCoordinatesAndTouchingEdgesDoNotOverlap) {
  struct Case {
    double x, y;  // of the other 2 x 2 sprite; the passing one is at (2, 2)
    bool hit;
  };
  // The passing sprite covers 2 to 4 on both axes. At x = 3.9 the other box starts at 3 and
  // overlaps; at 4 it starts just where the first ends and misses. At 0.1 it covers 0 to 2 and
  // only touches.
  const Case cases[] = {
      {4, 2, false}, {3.9, 2, true},  {0, 2, false}, {0.1, 2, false},  // truncated: 0
      {2, 4, false}, {2, 0.9, false}, {1, 1, true},  {3.99, 3.99, true},
  };
  for (const Case& c : cases) {
    TSpriteEngine tree;
    auto* p = new LoggingSprite(&tree, "p", log);
    p->X = p->Y = 2;
    auto* o = new LoggingSprite(&tree, "o", log);
    o->X = c.x, o->Y = c.y;
    EXPECT_EQ(p->CheckCollisions(), c.hit ? 1 : 0) << c.x << ", " << c.y;
    EXPECT_EQ(p->GetBounds(), Bounds(2, 2, 2, 2));
  }
  LoggingSprite& negative = Add("n", -0.5, -1.7);
  EXPECT_EQ(negative.GetBounds(), Bounds(0, -1, 2, 2));  // toward zero, not down
  Take();
}

TEST_F(SpriteEngine, DoneStopsOnlyTheDescentIntoTheChildren) {
  LoggingSprite& p = Add("p");
  LoggingSprite& a = Add("a");
  Add("a1", 0, 0, &a);
  Add("b");
  Add("c").CollisionEnabled = false;
  // Overlapping everyone at (0, 0); the pass stops descending once p is dead.
  p.killSelfOnHit = true;
  // The hit on a counts and kills p, so a1 is passed over, but the siblings are still tested: b
  // counts, and c is left out because its collisions are off.
  EXPECT_EQ(p.CheckCollisions(), 2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hit p a", "hit p b"}));
  // A dead sprite runs no pass.
  EXPECT_EQ(p.CheckCollisions(), 0);
}

TEST_F(SpriteEngine, ChildrenOfAHitSpriteAreVisitedWhileNotDone) {
  LoggingSprite& p = Add("p");
  LoggingSprite& a = Add("a");
  Add("a1", 0, 0, &a);
  // Its own box, from 5 to 7, misses p, but off1 lands at 5 - 5 = 0 and is hit: a parent that is
  // missed does not shield its children.
  LoggingSprite& off = Add("off", 5, 5);
  Add("off1", -5, -5, &off);  // a child is placed relative to its parent
  EXPECT_EQ(p.CheckCollisions(), 3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hit p a", "hit p a1", "hit p off1"}));
  p.CollisionEnabled = false;
  EXPECT_EQ(p.CheckCollisions(), 0);
}

TEST_F(SpriteEngine, DrawsVisibleSpritesOnTheSurfaceInDrawOrder) {
  // A sprite's Image is a plain pointer, so both pictures must live through every DrawSprites call
  // below.
  const TPictureCollectionItem red = Picture({200, 0, 0}), blue = Picture({0, 0, 200}, true);
  LoggingSprite& under = Add("under", 1, 1);
  under.Image = &red;
  LoggingSprite& over = Add("over", 1.7, 1.2);  // drawn at (1, 1), over the first
  over.Image = &blue;
  // Starts at the first column past the 8-wide surface, while "left" ends at column -1. Neither
  // box touches the surface, so OnDraw is not called for them.
  Add("outside", 8, 0);
  Add("left", -2, 0);
  LoggingSprite& hidden = Add("hidden");
  Add("hidden child", 0, 0, &hidden);
  // Hides the child too, although the child's own Visible is untouched.
  hidden.Visible = false;
  root.DrawSprites();
  EXPECT_EQ(Take(), (std::vector<std::string>{"draw over", "draw under"}));
  // Drawn in the order "over" then "under": the later one covers the first.
  EXPECT_EQ(At(surface.View(), 1, 1), (Rgb{200, 0, 0}));
  EXPECT_EQ(At(surface.View(), 2, 2), (Rgb{200, 0, 0}));
  EXPECT_EQ(At(surface.View(), 3, 3), Rgb{});

  // Clears the first drawing, so that the red pixel checked next can only come from the second.
  Fill(surface.View(), {});
  under.SetDepth(-1);  // now the key-coloured corner of "over" shows "under"
  root.DrawSprites();
  EXPECT_EQ(At(surface.View(), 1, 1), (Rgb{200, 0, 0}));
  EXPECT_EQ(At(surface.View(), 2, 2), (Rgb{0, 0, 200}));
}

TEST_F(SpriteEngine, AnImageSpriteIsClippedAndCentredOnItsBox) {
  const TPictureCollectionItem green = Picture({0, 200, 0});
  LoggingSprite& s = Add("s", 7, -1);
  s.Image = &green;
  root.DrawSprites();
  // The box covers columns 7 and 8 and rows -1 and 0, so one pixel of the four is on the surface.
  EXPECT_EQ(At(surface.View(), 7, 0), (Rgb{0, 200, 0}));
  EXPECT_EQ(At(surface.View(), 6, 0), Rgb{});

  Fill(surface.View(), {});
  // Half the spare room on each side: (4 - 2) / 2 is 1, and (5 - 2) / 2 is cut down to 1, so the
  // picture starts at (3, 3).
  s.X = 2, s.Y = 2, s.Width = 4, s.Height = 5;  // box 4 x 5: the picture moves by (1, 1)
  root.DrawSprites();
  EXPECT_EQ(At(surface.View(), 3, 3), (Rgb{0, 200, 0}));
  EXPECT_EQ(At(surface.View(), 2, 2), Rgb{});
}

TEST_F(SpriteEngine, AnImageSpriteAnimatesThroughItsPatterns) {
  TImageSprite* s = new TImageSprite(&root);
  s->AnimCount = 3;
  s->AnimSpeed = 0.5;
  std::vector<double> positions;
  for (int i = 0; i < 7; ++i) {
    root.MoveSprites(1);
    positions.push_back(s->AnimPos);
  }
  // The sixth move would reach 3, the pattern count, and wraps to 0: the position stays below
  // AnimCount.
  EXPECT_EQ(positions, (std::vector<double>{0.5, 1, 1.5, 2, 2.5, 0, 0.5}));
}

TEST(DXSpriteEngine, DrawsOnlyWhileTheDrawingSurfaceIsSetUp) {
  MemoryDrawBackend backend;
  BlockTextRenderer text;
  TDXDraw draw(backend, text, kIntroSurfaceMode);
  TDXImageList list(draw);
  TPictureCollectionItem& picture = list.Add();
  picture.Picture = TDIB::FromBmp(MakeBmp8(2, 2, std::vector<Rgb>{Rgb{0, 200, 0}}, {0, 0, 0, 0}));
  TDXSpriteEngine engine(draw);
  TImageSprite* s = new TImageSprite(&engine.Engine);
  s->Image = &picture;
  s->Width = s->Height = 2;

  engine.DrawSprites();  // no surface yet: nothing, and no fault
  EXPECT_EQ(engine.Engine.DrawSurface(), nullptr);

  draw.SetUpSurface();
  engine.DrawSprites();
  // The sprite was not given a position and is drawn at the origin, so (1, 1) is the last pixel of
  // its 2 x 2 picture.
  EXPECT_EQ(At(*draw.BackBuffer(), 1, 1), (Rgb{0, 200, 0}));
  EXPECT_EQ(engine.Engine.SurfaceRect(), (TRect{0, 0, 320, 240}));

  draw.ShutDownSurface();
  // The engine was given a surface by the draw before. This call must let go of it, not draw on a
  // surface that has been shut down.
  engine.DrawSprites();
  EXPECT_EQ(engine.Engine.DrawSurface(), nullptr);
}

}  // namespace
