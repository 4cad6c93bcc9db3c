#include "intro/intro_session.h"

#include <exception>

#include "game/sprites.h"
#include "platform/backends/audio_device.h"
#include "platform/backends/event_source.h"
#include "platform/engine/virtual_keys.h"

// The drawing backend as the window sees it: every call passes through, and
// each presented back buffer is noted, so a step knows that its frame went
// out and what it showed.
class IntroSession::PresentWatch final : public DrawBackend {
 public:
  explicit PresentWatch(DrawBackend& inner) : inner_(inner) {}

  std::vector<DisplayMode> DisplayModes() override { return inner_.DisplayModes(); }
  PixelFormat DesktopFormat() override { return inner_.DesktopFormat(); }
  void Open(bool fullScreen, const DisplayMode& mode) override { inner_.Open(fullScreen, mode); }
  void Close() override { inner_.Close(); }
  bool SurfacesLost() override { return inner_.SurfacesLost(); }
  bool RestoreSurfaces() override { return inner_.RestoreSurfaces(); }
  void Present(const Surface& backBuffer) override {
    inner_.Present(backBuffer);
    last_ = &backBuffer;
    ++presents_;
  }
  int ControlWidth() override { return inner_.ControlWidth(); }
  int ControlHeight() override { return inner_.ControlHeight(); }

  std::uint64_t Presents() const { return presents_; }
  const Surface* Last() const { return last_; }

 private:
  DrawBackend& inner_;
  const Surface* last_ = nullptr;
  std::uint64_t presents_ = 0;
};

IntroSession::IntroSession(const IntroBackends& backends)
    : backends_(backends),
      watch_(std::make_unique<PresentWatch>(backends.window.draw)),
      application_(backends.boxes) {
  application_.Title = kApplicationTitle;
  createdMs_ = backends_.events.NowMs();
  const MainFormBackends& given = backends_.window;
  const MainFormBackends window{*watch_,     given.text,  given.window, given.input,
                                given.audio, given.sound, given.setup};
  try {
    form_ = std::make_unique<TMainForm>(application_, window);
  } catch (const std::exception& e) {
    // The window was not created, so the application has no main window
    // and ends once the box is closed.
    application_.ShowException(e);
  }
}

IntroSession::~IntroSession() = default;

bool IntroSession::Running() const { return form_ != nullptr && !application_.Terminated(); }

void IntroSession::Start() {
  if (!Running() || loop_) return;
  loop_ = std::make_unique<MessageLoop>(application_, *form_, backends_.events, createdMs_);
  loop_->Start();
}

MessageLoop::Turned IntroSession::Step() {
  Start();
  if (!Running()) return MessageLoop::Turned::Ended;
  return loop_->Turn();
}

std::optional<IntroFrame> IntroSession::StepFrame(std::size_t soundFrames) {
  const std::uint64_t before = watch_->Presents();
  MessageLoop::Turned turned = MessageLoop::Turned::Event;
  while (turned == MessageLoop::Turned::Event) turned = Step();
  // A frame whose surface was not ready presents nothing.
  if (watch_->Presents() == before) return std::nullopt;
  sound_.assign(2 * soundFrames, 0);
  if (soundFrames > 0) backends_.window.audio.Pull(sound_);
  return IntroFrame{*watch_->Last(), sound_};
}

void IntroSession::Run() {
  while (Running()) Step();
}

IntroScene IntroSession::Scene() const { return static_cast<IntroScene>(CurrentScene); }

bool IntroSession::FullScreen() const { return form_ != nullptr && form_->DXDraw.doFullScreen; }

bool IntroSession::TrackLoaded(int track) const {
  if (form_ == nullptr || track < 1 || track > kTrackCount) return false;
  const TTrackSlot& slot = form_->TrackSlot[static_cast<std::size_t>(track - 1)];
  return slot.ModuleHandle != 0 || slot.StreamHandle != 0;
}

bool IntroSession::CountersInRange() const {
  if (form_ == nullptr) return true;
  const TMainForm& f = *form_;
  // The landscape's layers go back to 0 once a copy's width has passed, the
  // glider turns 2 pixels past its turning points, the scroller starts
  // again once the whole greeting has gone by.
  const bool layers = f.LayerOffset[0] > -235 && f.LayerOffset[1] > -62 && f.LayerOffset[2] > -62 &&
                      f.LayerOffset[3] > -128 && f.LayerOffset[0] <= 0 && f.LayerOffset[3] <= 0;
  return layers && f.PlaneX >= -502 && f.PlaneX <= 642 && f.PlaneFrame >= 0 && f.PlaneFrame <= 3 &&
         f.ScrollX >= -18722 && f.ScrollX <= 320 && f.RocketFrame >= 0 && f.RocketFrame <= 2 &&
         RocketTick >= 0 && RocketTick <= 2 && FadeAlpha >= 0 && FadeAlpha <= 254 && f.FinalAlpha >= 0 &&
         f.FinalAlpha <= 255 && f.Score >= 0 && f.Score <= kWinningScore;
}

void IntroSession::KeyDown(int key, bool alt) {
  if (form_ != nullptr) form_->FormKeyDown(key, alt);
}

void IntroSession::SwitchFullScreen() { KeyDown(kVkReturn, true); }

void IntroSession::SkipToScene(IntroScene scene, int seconds) {
  if (form_ == nullptr) return;
  TMainForm& form = *form_;
  if (scene == kSceneClosing) {
    form.Score = kWinningScore;
    form.Timer1Timer();
    return;
  }
  const std::int32_t second = SceneStartSecond(scene).value_or(0) + seconds;
  while (form.SceneSeconds < second || CurrentScene != scene) form.Timer1Timer();
}

void IntroSession::StopSceneClock() {
  if (form_ != nullptr) form_->Timer1.Enabled = false;
}

void IntroSession::RunFrame() {
  // Motion is per frame: the lag the handler is given changes nothing.
  constexpr std::int32_t kLagMs = 16;
  if (form_ != nullptr) form_->DXTimerTimer(kLagMs);
}
