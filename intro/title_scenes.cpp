// Scenes 0, 1, 2 and 4: the fading title and caption, the turning spiral
// with its two sliding pictures, and the closing picture.
#include "assets/catalogue.h"
#include "intro/counters.h"
#include "intro/main_form.h"

namespace {

struct FadeScene {
  int picture;
  int x, y;        // where the picture stands, pixels
  int holdSecond;  // of the scene clock: the first shown opaque
  int fadeOutSecond;
};
constexpr FadeScene Fading(IntroScene scene, int picture, int x, int y) {
  const int start = *SceneStartSecond(scene);
  return {picture, x, y, start + kFadePhases[scene].holdFrom, start + kFadePhases[scene].fadeOutFrom};
}
constexpr FadeScene kFadeScenes[2] = {
    Fading(kSceneTitle, kFon, 0, 40),
    Fading(kSceneCaption, kPresents, 55, 105),
};

constexpr int kFadeStep = 3;                          // alpha per frame
constexpr int kFadeOpaque = kFadeAlphaRange.max;      // from here the picture is copied opaque
constexpr int kFinalStep = 5;                         // alpha per frame
constexpr int kFinalAlphaCap = kFinalAlphaRange.max;  // the whole picture: it grows no further
constexpr int kCurtainRestTop = 0;                    // pixels
constexpr int kCurtainRestBottom = 54;
// Of the scene clock: the curtains hold still in this second.
constexpr int kSlideOutSecond = *SceneStartSecond(kSceneSpiral) + kSpiralSlideOutSecond;
constexpr int kSpiralSize = 400;  // pixels, the spiral picture's side
constexpr int kFinalLeft = 14;    // pixels from the left edge

}  // namespace

void TMainForm::SceneFade() {
  const FadeScene& scene = kFadeScenes[CurrentScene];
  const TPictureCollectionItem& picture = DXImageList1.Items(scene.picture);
  const TRect rect = Bounds(scene.x, scene.y, picture.Width(), picture.Height());

  DXDraw.ClearBackBuffer();
  if (SceneSeconds < scene.holdSecond) {
    if (FadeAlpha < kFadeOpaque) {
      FadeAlpha += kFadeStep;
      DXDraw.BlendPattern(picture, 0, rect, FadeAlpha);
    }
    if (FadeAlpha >= kFadeOpaque) {
      FadeAlpha = kFadeOpaque;
      DXDraw.BlitPattern(picture, 0, scene.x, scene.y);
    }
  }
  if (SceneSeconds >= scene.holdSecond && SceneSeconds < scene.fadeOutSecond) {
    DXDraw.BlitPattern(picture, 0, scene.x, scene.y);
  }
  if (SceneSeconds >= scene.fadeOutSecond) {
    DXDraw.BlendPattern(picture, 0, rect, FadeAlpha);
    if (FadeAlpha > 0) FadeAlpha -= kFadeStep;
    if (FadeAlpha < 0) FadeAlpha = 0;
  }
}

void TMainForm::SceneSpiral() {
  DXDraw.ClearBackBuffer();
  DXDraw.RotatePattern(DXImageList1.Items(kFonSpiral), 0, DXDraw.SurfaceWidth() / 2,
                       DXDraw.SurfaceHeight() / 2, kSpiralSize, kSpiralSize, 0.5, 0.5, SpiralAngle);
  SpiralAngle = WrappingAdd(SpiralAngle, 1);
  DXDraw.BlitPattern(DXImageList1.Items(kNMirras), 0, 0, BottomCurtainY);
  DXDraw.BlitPattern(DXImageList1.Items(kNadpis), 0, 0, TopCurtainY);
  if (SceneSeconds < kSlideOutSecond) {
    ++TopCurtainY;
    --BottomCurtainY;
    if (TopCurtainY > kCurtainRestTop) TopCurtainY = kCurtainRestTop;
    if (BottomCurtainY < kCurtainRestBottom) BottomCurtainY = kCurtainRestBottom;
  }
  if (SceneSeconds > kSlideOutSecond) {
    TopCurtainY = SaturatingAdd(TopCurtainY, -1);
    BottomCurtainY = SaturatingAdd(BottomCurtainY, 1);
  }
}

void TMainForm::SceneFinal() {
  const TPictureCollectionItem& quatro = DXImageList1.Items(kQuatro);
  DXDraw.ClearBackBuffer();
  // From 255 on every blend adds the whole picture and the opaque copy covers
  // it anyway, so the alpha stops growing there instead of overflowing.
  const std::int32_t next = FinalAlpha < kFinalAlphaCap ? FinalAlpha + kFinalStep : FinalAlpha;
  // A blend that the opaque copy covers in this same frame is not drawn.
  if (next < kFadeOpaque) {
    DXDraw.BlendPattern(quatro, 0, Bounds(kFinalLeft, 0, quatro.Width(), quatro.Height()), FinalAlpha);
  }
  FinalAlpha = next;
  if (FinalAlpha >= kFadeOpaque) DXDraw.BlitPattern(quatro, 0, kFinalLeft, 0);
}
