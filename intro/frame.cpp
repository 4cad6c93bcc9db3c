// The state set-up, the one-second scene clock and the frame skeleton.
#include "intro/main_form.h"
#include "intro/program_vars.h"
#include "intro/scroll_text.h"

namespace {

constexpr int kWinningScore = 990;  // points: all 99 gifts
constexpr const char* kExitHint = "Press ESC to Exit...";
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

}  // namespace

void TMainForm::SetUpState() {
  CurrentScene = 0;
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
  if (SceneSeconds >= 1 && SceneSeconds <= 12) CurrentScene = 0;
  if (SceneSeconds >= 13 && SceneSeconds <= 20) CurrentScene = 1;
  if (SceneSeconds >= 21 && SceneSeconds <= 30) CurrentScene = 2;
  if (SceneSeconds > 30 && Score < kWinningScore) CurrentScene = 3;
  if (Score == kWinningScore) CurrentScene = 4;
}

void TMainForm::DXTimerTimer(std::int32_t /*lagCount: motion is per frame*/) {
  if (!DXDraw.SurfaceReady()) return;

  switch (CurrentScene) {
    case 0:
    case 1:
      SceneFade();
      break;
    case 2:
      SceneSpiral();
      break;
    case 3:
      SceneLandscape();
      break;
    case 4:
      SceneFinal();
      break;
    default:
      break;
  }

  // The exit hint: white over a black shadow one pixel down and right.
  if (CurrentScene == 4) DXDraw.CanvasTextOut(121, 226, kExitHint, kBlack);
  if (CurrentScene == 4) DXDraw.CanvasTextOut(120, 225, kExitHint, kWhite);

  DXInput1.UpdateInput();
  CheckTrackKeys();
  DXDraw.PresentFrame();
}
