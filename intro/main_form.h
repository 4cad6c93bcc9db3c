#pragma once
// The intro window: its components, the intro's state and one handler per
// event. It knows the system only through the backends it is given.

#include <array>
#include <cstdint>
#include <string>

#include "game/player_sprite.h"
#include "game/random.h"
#include "intro/facts.h"
#include "music/music_player.h"
#include "music/track_slot.h"
#include "platform/backends/setup_dialog.h"
#include "platform/components/application.h"
#include "platform/components/dxdraw.h"
#include "platform/components/dxfont.h"
#include "platform/components/dximagelist.h"
#include "platform/components/dxinput.h"
#include "platform/components/dxsound.h"
#include "platform/components/dxsprite.h"
#include "platform/components/dxtimer.h"
#include "platform/components/window.h"

class AudioDevice;
class InputBackend;
class SoundLibrary;

// The system services beneath the window's components.
struct MainFormBackends {
  DrawBackend& draw;
  TextRenderer& text;
  WindowBackend& window;
  InputBackend& input;
  AudioDevice& audio;
  SoundLibrary& sound;
  SetupDialog& setup;
};

// The window's program-wide variables: the scene on show (an IntroScene),
// the title scenes' fade and the rocket's frame counter. The state set-up
// gives them their start values.
extern std::uint8_t CurrentScene;
extern std::int32_t FadeAlpha;
extern std::int32_t RocketTick;

class TMainForm : public TDXForm {
 public:
  // Creates the components, then runs FormCreate. An exception leaving
  // FormCreate leaves the constructor: the window is not created.
  TMainForm(TApplication& application, MainFormBackends backends);
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Components, in creation order.
  TDXDraw DXDraw;
  TDXTimer DXTimer;
  TTimer Timer1;
  TDXImageList ImageList;     // the two glyph sheets
  TDXImageList DXImageList1;  // the scene and sprite pictures
  TDXFont DXFont;             // the scroller
  TDXFont DXFont1;            // the score
  TDXSpriteEngine DXSpriteEngine1;
  TDXInput DXInput1;
  TDXSound DXSound1;
  TDXWaveList DXWaveList1;

  // The intro's state, in declaration order.
  TrackSlots TrackSlot{};
  std::string ScrollText;  // code page 1251
  std::int32_t ScrollX = 0;
  std::int32_t Score = 0;
  std::array<std::int32_t, 4> LayerOffset{};
  std::int32_t PlaneFrame = 0;
  std::int32_t PlaneX = 0;
  std::int32_t PlaneStep = 0;
  std::int32_t SpiralAngle = 0;
  std::int32_t SceneSeconds = 0;
  std::int32_t TopCurtainY = 0;
  std::int32_t BottomCurtainY = 0;
  std::int32_t RocketFrame = 0;
  std::int32_t FinalAlpha = 0;

  // Window handlers.
  void FormCreate();
  void FormShow();
  void FormKeyDown(int key, bool alt);
  void FormClose();
  // Closes the window: the close handler runs and, this being the main
  // window, the application ends.
  void Close();
  // Shows the window for the first time: centred (FormShow runs before the
  // window is mapped, so it never appears elsewhere first), then the drawing
  // surface sets itself up.
  void Show();

  // Drawing-surface and timer handlers.
  void DXDrawInitialize();
  void DXDrawFinalize();
  void DXTimerActivate();
  void DXTimerDeactivate();
  void DXTimerTimer(std::int32_t lagCount);
  void Timer1Timer();

  // Music: the player's operations on this window's slots.
  void StartMusic();
  void playmuz();
  void CheckTrackKeys();

 private:
  MusicContext Music() { return {TrackSlot, sound_, application_, TrackFileNames}; }
  PlayerContext Sprites() { return {DXInput1.States, DXDraw, DXWaveList1, Score}; }
  void SetUpState();
  void CreateSprites();   // the Player and the gifts
  void SceneFade();       // scenes 0 and 1
  void SceneSpiral();     // scene 2
  void SceneLandscape();  // scene 3
  void SceneFinal();      // scene 4

  TApplication& application_;
  SetupDialog& setup_;
  // The gifts' heights; one generator per window, from seed 0.
  RandomGenerator random_;
  SoundLibrary& sound_;
};
