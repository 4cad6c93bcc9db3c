#pragma once
// The one loop that drives the intro: window events first; when none is
// waiting, one frame. The one-second timer ticks on real time and loses no
// tick while a modal box holds the loop: missed ticks follow afterwards, each
// as its own tick.

#include <cstdint>

#include "intro/intro_session.h"
#include "platform/backends/event_source.h"

class TApplication;
class TMainForm;

class MessageLoop {
 public:
  using Turned = LoopTurn;

  // `createdMs` is when the window was created: the timer's phase.
  MessageLoop(TApplication& application, TMainForm& form, EventSource& events, std::uint64_t createdMs);

  // Shows the window: the first thing the loop does.
  void Start();
  // One turn: due ticks, then one event or, when none waits, one frame.
  Turned Turn();

 private:
  std::uint64_t TickMs() const;  // the one-second timer's interval
  void DeliverTicks();
  void Dispatch(const AppEvent& event);
  template <typename Handler>
  void Guarded(Handler handler);

  TApplication& application_;
  TMainForm& form_;
  EventSource& events_;
  std::uint64_t createdMs_;
  std::uint64_t ticksDelivered_ = 0;
  std::uint64_t lastFrameMs_ = 0;
  bool active_ = true;  // the application is the active one
};
