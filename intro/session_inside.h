#pragma once
// Behind the session's door, for the intro itself and its tests only (the
// include table keeps it from everyone else): the application, the window
// and the loop a session holds.

#include <cstdint>
#include <memory>
#include <vector>

#include "intro/intro_session.h"
#include "intro/main_form.h"
#include "intro/message_loop.h"
#include "platform/components/application.h"

// The drawing backend as the window sees it: every call passes through, and
// each presented back buffer is noted, so a step knows that its frame went
// out and what it showed.
class PresentWatch final : public DrawBackend {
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

struct IntroSession::Inside {
  explicit Inside(const IntroDrivers& given);

  IntroDrivers drivers;
  PresentWatch watch;
  TApplication application;
  std::uint64_t createdMs = 0;
  std::unique_ptr<TMainForm> form;  // null when its creation failed
  std::unique_ptr<MessageLoop> loop;
  std::vector<std::int16_t> sound;
};

IntroSession::Inside& InsideOf(IntroSession& session);
