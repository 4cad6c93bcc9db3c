/*
 * Builds the intro window, ties its components' events to its own handlers and takes it through
 * opening, full-screen switches and closing. Construction ends in FormCreate, which asks the setup
 * dialog, loads the assets and sets the start state; Show comes later and brings up the drawing
 * surface. The surface's handlers turn the frame timer on and off, so the surface governs when
 * frames run.
 */
#include "intro/main_form.h"

#include "assets/catalogue.h"
#include "game/sprites.h"
#include "intro/key_assigns.h"
#include "platform/engine/placement.h"

std::uint8_t CurrentScene = 0;
std::int32_t FadeAlpha = 0;
std::int32_t RocketTick = 0;

TMainForm::TMainForm(TApplication& application, MainFormBackends backends)
    : TDXForm(backends.window),
      DXDraw(backends.draw, backends.text, kIntroSurfaceMode),
      ImageList(DXDraw),
      DXImageList1(DXDraw),
      DXSpriteEngine1(DXDraw),
      DXInput1(backends.input, DXInput1Settings()),
      DXSound1(backends.audio, kMixRate),
      DXWaveList1(DXSound1),
      application_(application),
      setup_(backends.setup),
      sound_(backends.sound) {
  window_.SetCaption(kApplicationTitle);
  DXDraw.OnInitialize = [this] { DXDrawInitialize(); };
  DXDraw.OnFinalize = [this] { DXDrawFinalize(); };
  DXTimer.ActiveOnly = false;
  DXTimer.Enabled = false;
  // With an interval of 0 the message loop finds a frame due on every turn that has no event to
  // handle.
  DXTimer.Interval = 0;
  DXTimer.OnActivate = [this] { DXTimerActivate(); };
  DXTimer.OnDeactivate = [this] { DXTimerDeactivate(); };
  DXTimer.OnTimer = [this](std::int32_t lag) { DXTimerTimer(lag); };
  Timer1.OnTimer = [this] { Timer1Timer(); };

  DXFont.DXImageList = &ImageList;
  DXFont.Inert.Font = "yellowtext";
  DXFont.FontIndex = 0;
  DXFont1.DXImageList = &ImageList;
  DXFont1.Inert.Font = "darkgold";
  DXFont1.FontIndex = 1;

  // Last, since it uses the components and handlers set up above.
  FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
  // Any answer but OK ends the application before anything is loaded; the window object still
  // exists, but the session no longer counts as running.
  if (setup_.ShowModal() != mrOk) {
    application_.Terminate();
    return;
  }
  // The pictures, the lettering and the sounds are made ready once Start is
  // pressed: the dialog needs none of them, and comes up the sooner.
  LoadGlyphSheets(ImageList);
  LoadScenePictures(DXImageList1);
  LoadWaves(DXWaveList1);
  StartMusic();
  // StartMusic is handed the application and may end it; no scene will then be shown, so the state
  // set-up is left out.
  if (application_.Terminated()) return;
  // Must follow the loading, as it creates the sprites from DXImageList1 and takes the colour
  // table from ImageList.
  SetUpState();
}

void TMainForm::Show() {
  // Centred before it is mapped, so it appears where it stays.
  FormShow();
  window_.Show();
  // The surface sets itself up once, on the first show; later set-ups come
  // only from the full-screen switch.
  DXDraw.SetUpSurface();
}

void TMainForm::FormShow() {
  const ScreenPoint origin = CentredOn(window_.WorkArea(), window_.OuterWidth(), window_.OuterHeight());
  window_.MoveTo(origin.left, origin.top);
}

void TMainForm::FormKeyDown(int key, bool alt) {
  if (key == kCloseKey) {
    Close();
    return;
  }
  if (key != kFullScreenKey || !alt) return;
  // The surface goes down before the border and placement change and comes up again after them, so
  // it is set up on the window in its new form.
  DXDraw.ShutDownSurface();
  if (DXDraw.doFullScreen) {
    RestorePlacement();
    window_.SetCursorVisible(true);
    window_.SetBorderStyle(BorderStyle::Sizeable);
    DXDraw.doFullScreen = false;
  } else {
    // Saved while the window still has its border and its place, for RestorePlacement on the way
    // back.
    SavePlacement();
    window_.SetCursorVisible(false);
    window_.SetBorderStyle(BorderStyle::None);
    DXDraw.doFullScreen = true;
  }
  DXDraw.SetUpSurface();
}

void TMainForm::Close() {
  FormClose();
  application_.Terminate();
}

void TMainForm::DXDrawInitialize() { DXTimer.Enabled = true; }

void TMainForm::DXDrawFinalize() { DXTimer.Enabled = false; }

void TMainForm::DXTimerActivate() { window_.SetCaption(application_.Title); }

void TMainForm::DXTimerDeactivate() { window_.SetCaption(application_.Title + kPauseSuffix); }

void TMainForm::CreateSprites() { ::CreateSprites(DXSpriteEngine1, DXImageList1, random_, Sprites()); }

void TMainForm::StartMusic() { ::StartMusic(Music(), window_.SystemHandle()); }

void TMainForm::playmuz() { ::playmuz(Music()); }

void TMainForm::CheckTrackKeys() { ::CheckTrackKeys(Music(), DXInput1.States); }

void TMainForm::FormClose() { ::FreeMusic(Music()); }
