/*
 * Puts the application, the window and the message loop behind one session object that a caller
 * moves on by turns or by frames. The constructor makes the window, the first start makes the
 * loop, and StepFrame and Run both go forward through Step. A window that could not be created
 * leaves a null form, which the calls that need the window test for first. CurrentScene, FadeAlpha
 * and RocketTick are program-wide, so sessions alive together would share them.
 */
#include "intro/intro_session.h"

#include <algorithm>
#include <exception>
#include <string>

#include "assets/catalogue.h"
#include "assets/embedded.h"
#include "game/autopilot.h"
#include "game/sprites.h"
#include "intro/session_inside.h"
#include "platform/engine/dib.h"

IntroSession::Inside::Inside(const IntroDrivers& given)
    : drivers(given), watch(given.draw), application(given.boxes) {}

IntroSession::Inside& InsideOf(IntroSession& session) { return *session.inside_; }

IntroSession::IntroSession(const IntroDrivers& drivers) : inside_(std::make_unique<Inside>(drivers)) {
  Inside& in = *inside_;
  in.application.Title = kApplicationTitle;
  // Read before the window is built, so the loop's tick phase also counts the time spent in the
  // setup dialog.
  in.createdMs = drivers.events.NowMs();
  // The window draws through `watch`, not straight to the draw driver: StepFrame learns from it
  // whether a frame was presented and which picture it was.
  const MainFormBackends window{in.watch,      drivers.text,  drivers.window, drivers.input,
                                drivers.audio, drivers.sound, drivers.setup};
  try {
    in.form = std::make_unique<TMainForm>(in.application, window);
  } catch (const std::exception& e) {
    // The window was not created, so the application has no main window
    // and ends once the box is closed.
    in.application.ShowException(e);
  }
}

// Defaulted here because the unique_ptr can only delete Inside where that type is complete.
IntroSession::~IntroSession() = default;

bool IntroSession::Running() const { return inside_->form != nullptr && !inside_->application.Terminated(); }

void IntroSession::Start() {
  Inside& in = *inside_;
  // Step calls this every turn, so a loop already made must stay: a new one would lose its tick
  // and frame times.
  if (!Running() || in.loop) return;
  in.loop = std::make_unique<MessageLoop>(in.application, *in.form, in.drivers.events, in.createdMs);
  in.loop->Start();
}

LoopTurn IntroSession::Step() {
  Start();
  // Showing the window may have ended the application; once this test passes, Start has made the
  // loop.
  if (!Running()) return LoopTurn::Ended;
  return inside_->loop->Turn();
}

std::optional<IntroFrame> IntroSession::StepFrame(std::size_t soundFrames) {
  Inside& in = *inside_;
  const std::uint64_t before = in.watch.Presents();
  LoopTurn turned = LoopTurn::Event;
  while (turned == LoopTurn::Event) turned = Step();
  // A frame whose surface was not ready presents nothing.
  if (in.watch.Presents() == before) return std::nullopt;
  // Two samples for each stereo frame: 800 frames need 1600. The returned span views this buffer,
  // so a later StepFrame overwrites it.
  in.sound.assign(2 * soundFrames, 0);
  if (soundFrames > 0) in.drivers.audio.Pull(in.sound);
  return IntroFrame{*in.watch.Last(), in.sound};
}

void IntroSession::Run() {
  while (Running()) Step();
}

IntroScene IntroSession::Scene() const { return static_cast<IntroScene>(CurrentScene); }

bool IntroSession::FullScreen() const {
  return inside_->form != nullptr && inside_->form->DXDraw.doFullScreen;
}

bool IntroSession::TrackLoaded(int track) const {
  if (inside_->form == nullptr || track < 1 || track > kTrackCount) return false;
  const TTrackSlot& slot = inside_->form->TrackSlot[static_cast<std::size_t>(track - 1)];
  return slot.ModuleHandle != 0 || slot.StreamHandle != 0;
}

bool IntroSession::CountersInRange() const {
  if (inside_->form == nullptr) return true;
  const TMainForm& f = *inside_->form;
  for (std::size_t n = 0; n < kLayerOffsetRanges.size(); ++n) {
    if (!kLayerOffsetRanges[n].Holds(f.LayerOffset[n])) return false;
  }
  return kPlaneXRange.Holds(f.PlaneX) && kPlaneFrameRange.Holds(f.PlaneFrame) &&
         kScrollXRange.Holds(f.ScrollX) && kRocketFrameRange.Holds(f.RocketFrame) &&
         kRocketTickRange.Holds(RocketTick) && kFadeAlphaRange.Holds(FadeAlpha) &&
         kFinalAlphaRange.Holds(f.FinalAlpha) && f.Score >= 0 && f.Score <= kWinningScore;
}

std::vector<int> IntroSession::AutopilotKeys() const {
  if (inside_->form == nullptr) return {};
  return ::AutopilotKeys(Player, Gifts);
}

void IntroSession::KeyDown(int key, bool alt) {
  if (inside_->form != nullptr) inside_->form->FormKeyDown(key, alt);
}

void IntroSession::SwitchFullScreen() { KeyDown(kFullScreenKey, true); }

void IntroSession::SkipToScene(IntroScene scene, int seconds) {
  if (inside_->form == nullptr) return;
  TMainForm& form = *inside_->form;
  if (scene == kSceneClosing) {
    // One tick is enough: Timer1Timer turns to the closing scene once the score is the winning
    // one, whatever the second, so `seconds` plays no part here.
    form.Score = kWinningScore;
    form.Timer1Timer();
    return;
  }
  // For a scene that starts at second 10, `seconds` of 3 ticks the clock until SceneSeconds is at
  // least 13 and the scene is on show.
  const std::int32_t second = SceneStartSecond(scene).value_or(0) + seconds;
  while (form.SceneSeconds < second || CurrentScene != scene) form.Timer1Timer();
}

void IntroSession::StopSceneClock() {
  if (inside_->form != nullptr) inside_->form->Timer1.Enabled = false;
}

void IntroSession::RunFrame() {
  // Motion is per frame: the lag the handler is given changes nothing.
  constexpr std::int32_t kLagMs = 16;
  if (inside_->form != nullptr) inside_->form->DXTimerTimer(kLagMs);
}

int RunProgram(const IntroDrivers& drivers) {
  IntroSession(drivers).Run();
  return 0;
}

WindowIcon IntroWindowIcon() {
  const PictureEntry& entry = kScenePictures[kPodarok];
  const TDIB dib = TDIB::FromBmp(EmbeddedAsset(PictureFile(entry)));
  WindowIcon icon;
  icon.side = std::max(dib.Width(), dib.Height());
  icon.argb.assign(static_cast<std::size_t>(icon.side) * icon.side, 0);
  // Half the spare room goes before the picture: 32 by 24 gives a side of 32, left 0 and top 4.
  const int left = (icon.side - dib.Width()) / 2, top = (icon.side - dib.Height()) / 2;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      const Rgb c = dib.Pixel(x, y);
      // Skipped pixels keep the 0 of the fill above, whose zero alpha makes them clear.
      if (c == entry.key) continue;
      icon.argb[static_cast<std::size_t>(y + top) * icon.side + (x + left)] =
          0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
    }
  }
  return icon;
}
