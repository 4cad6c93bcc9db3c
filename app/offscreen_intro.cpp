/*
 * Steps an IntroSession one frame at a time on drivers this class owns; only the text renderer is
 * borrowed and must outlive it. The keys for a frame are set before it is stepped: by the
 * constructor for the first, by NextFrame for each later one.
 */
#include "app/offscreen_intro.h"

#include <stdexcept>

OffscreenIntro::OffscreenIntro(TextRenderer& text, const OffscreenIntroSettings& settings)
    : settings_(settings),
      text_(text),
      draw_(kIntroSurfaceMode.width, kIntroSurfaceMode.height),
      window_(kIntroSurfaceMode.width, kIntroSurfaceMode.height),
      boxes_(settings.boxesProgram),
      clock_(settings.framesPerSecond) {
  // Opened before the intro asks, so everything mixes at this rate.
  if (!audio_.Open(settings_.sampleRate)) throw std::runtime_error("The sound mixer cannot be set up");
  session_ = std::make_unique<IntroSession>(Drivers());
  if (!settings_.sceneClock) session_->StopSceneClock();
  HoldAutopilotKeys();
  // Added after HoldAutopilotKeys, which releases every key; its next call lets the digit go.
  if (settings_.track > 1) input_.heldKeys.insert(kTrackKeys[static_cast<std::size_t>(settings_.track - 1)]);
}

IntroDrivers OffscreenIntro::Drivers() {
  return {draw_, text_, window_, input_, audio_, sound_, setup_, boxes_, clock_};
}

OffscreenIntro::~OffscreenIntro() = default;

std::size_t OffscreenIntro::SoundFramesPerFrame() const {
  if (!settings_.pullSound) return 0;
  // Whole-number division: 48000 / 60 gives 800.
  return static_cast<std::size_t>(settings_.sampleRate / settings_.framesPerSecond);
}

std::optional<IntroFrame> OffscreenIntro::NextFrame() {
  std::optional<IntroFrame> frame = session_->StepFrame(SoundFramesPerFrame());
  // Without a frame, the clock and the held keys stay as they were.
  if (!frame) return frame;
  clock_.FrameShown();
  HoldAutopilotKeys();
  return frame;
}

void OffscreenIntro::Finish() {
  // Requested first, so that Run finds the close waiting.
  clock_.RequestClose();
  session_->Run();
}

void OffscreenIntro::HoldAutopilotKeys() {
  input_.ReleaseAll();
  if (!settings_.autopilot) return;
  for (int key : session_->AutopilotKeys()) input_.heldKeys.insert(key);
}

void OffscreenIntro::HoldScene(IntroScene scene, int seconds, bool fullScreen) {
  if (Frames() == 0) NextFrame();
  if (fullScreen) session_->SwitchFullScreen();
  session_->SkipToScene(scene, seconds);
}

OffscreenIntroSettings HeldSceneSettings() {
  OffscreenIntroSettings settings;
  settings.autopilot = false;
  settings.sceneClock = false;
  settings.pullSound = false;
  return settings;
}
