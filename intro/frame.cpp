// The state set-up, the one-second scene clock and the frame skeleton.
#include "game/sprites.h"
#include "intro/main_form.h"
#include "intro/scroll_text.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

}  // namespace

void TMainForm::SetUpState() {
  CurrentScene = kSceneTitle;
  SceneSeconds = 0;
  Score = 0;
  FadeAlpha = 0;
  TopCurtainY = -200;
  BottomCurtainY = 260;
  PlaneStep = 2;
  RocketFrame = 0;
  FinalAlpha = 0;
  RocketTick = 0;

  // The colour table only matters on a display of 256 colours or fewer.
  DXDraw.Inert.ColorTable = ImageList.ColorTable();
  DXDraw.Inert.DefaultColorTable = DXDraw.Inert.ColorTable;

  ScrollText = GreetingText();

  PlaneFrame = 0;
  PlaneX = -100;
  LayerOffset = {0, 0, 0, 0};
  ScrollX = DXDraw.Width();

  CreateSprites();
}

void TMainForm::Timer1Timer() {
  // SceneSeconds counts at most one tick a second: it cannot overflow in
  // any run a person could wait for, but it must not wrap even then.
  if (SceneSeconds < INT32_MAX) ++SceneSeconds;
  // The timed scenes follow the clock, the landscape only while the game is
  // not won; a won game brings the closing scene at once.
  const std::optional<IntroScene> timed = TimedSceneAt(SceneSeconds);
  if (timed && (*timed != kSceneLandscape || Score < kWinningScore)) CurrentScene = *timed;
  if (Score == kWinningScore) CurrentScene = kSceneClosing;
}

void TMainForm::DXTimerTimer(std::int32_t /*lagCount: motion is per frame*/) {
  if (!DXDraw.SurfaceReady()) return;

  switch (CurrentScene) {
    case kSceneTitle:
    case kSceneCaption:
      SceneFade();
      break;
    case kSceneSpiral:
      SceneSpiral();
      break;
    case kSceneLandscape:
      SceneLandscape();
      break;
    case kSceneClosing:
      SceneFinal();
      break;
    default:
      break;
  }

  // The exit hint: white over a black shadow one pixel down and right.
  if (CurrentScene == kSceneClosing) DXDraw.CanvasTextOut(121, 226, kExitHint, kBlack);
  if (CurrentScene == kSceneClosing) DXDraw.CanvasTextOut(120, 225, kExitHint, kWhite);

  DXInput1.UpdateInput();
  CheckTrackKeys();
  DXDraw.PresentFrame();
}
