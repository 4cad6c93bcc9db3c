#include "intro/intro_session.h"

#include <exception>

#include "platform/backends/audio_device.h"
#include "platform/backends/event_source.h"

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
