#include "app/offscreen_intro.h"

#include <stdexcept>

#include "game/autopilot.h"
#include "game/sprites.h"
#include "platform/engine/virtual_keys.h"

OffscreenIntro::OffscreenIntro(TextRenderer& text, const OffscreenIntroSettings& settings)
    : settings_(settings),
      draw_(TMainForm::kSurfaceMode.width, TMainForm::kSurfaceMode.height),
      window_(TMainForm::kSurfaceMode.width, TMainForm::kSurfaceMode.height),
      boxes_(settings.boxesProgram),
      clock_(settings.framesPerSecond) {
  // Opened before the intro asks, so everything mixes at this rate.
  if (!audio_.Open(settings_.sampleRate)) throw std::runtime_error("The sound mixer cannot be set up");
  session_ = std::make_unique<IntroSession>(
      IntroBackends{{draw_, text, window_, input_, audio_, sound_, setup_}, boxes_, clock_});
  if (TMainForm* form = session_->Form(); form != nullptr && !settings_.sceneClock)
    form->Timer1.Enabled = false;
  HoldAutopilotKeys();
  if (settings_.track > 1) input_.heldKeys.insert(kVkDigit1 + settings_.track - 1);
}

OffscreenIntro::~OffscreenIntro() = default;

std::size_t OffscreenIntro::SoundFramesPerFrame() const {
  if (!settings_.pullSound) return 0;
  return static_cast<std::size_t>(settings_.sampleRate / settings_.framesPerSecond);
}

std::optional<IntroFrame> OffscreenIntro::NextFrame() {
  std::optional<IntroFrame> frame = session_->StepFrame(SoundFramesPerFrame());
  if (!frame) return frame;
  clock_.FrameShown();
  HoldAutopilotKeys();
  return frame;
}

void OffscreenIntro::Finish() {
  clock_.RequestClose();
  session_->Run();
}

void OffscreenIntro::HoldAutopilotKeys() {
  input_.ReleaseAll();
  if (!settings_.autopilot) return;
  for (int key : AutopilotKeys(Player, Gifts)) input_.heldKeys.insert(key);
}

void SkipToScene(TMainForm& form, IntroScene scene, int seconds) {
  if (scene == kSceneClosing) {
    form.Score = kWinningScore;
    form.Timer1Timer();
    return;
  }
  const std::int32_t second = SceneStartSecond(scene).value_or(0) + seconds;
  while (form.SceneSeconds < second || CurrentScene != scene) form.Timer1Timer();
}
