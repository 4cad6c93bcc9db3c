/*
 * Drives the window's two timers and its events from the one clock of the event source. A turn
 * first delivers the one-second ticks that are due, then handles one event; only when none waits
 * does it run a frame, or else sleep. Handlers run inside Guarded, so an exception ends in a
 * message box and the loop can go on.
 */
#include "intro/message_loop.h"

#include <algorithm>
#include <exception>

#include "intro/main_form.h"

MessageLoop::MessageLoop(TApplication& application, TMainForm& form, EventSource& events,
                         std::uint64_t createdMs)
    : application_(application), form_(form), events_(events), createdMs_(createdMs) {
  // Ticks that fell inside the window's creation (the setup dialog, the music
  // start-up) came before the state set-up, which wipes whatever they did.
  ticksDelivered_ = (events_.NowMs() - createdMs_) / TickMs();
  lastFrameMs_ = events_.NowMs();
}

std::uint64_t MessageLoop::TickMs() const {
  // At least 1, because the tick counts divide by it.
  return static_cast<std::uint64_t>(std::max(1, form_.Timer1.Interval));
}

template <typename Handler>
void MessageLoop::Guarded(Handler handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    application_.ShowException(e);
  } catch (...) {
    application_.ShowException("Unknown error");
  }
}

void MessageLoop::Start() {
  Guarded([this] { form_.Show(); });
}

void MessageLoop::DeliverTicks() {
  // Counted from the creation time, so late ticks are made up and the phase never drifts: created
  // at 500 with 1000 ms ticks, a clock of 3700 gives 3 due.
  const std::uint64_t due = (events_.NowMs() - createdMs_) / TickMs();
  while (ticksDelivered_ < due && !application_.Terminated()) {
    // Counted even while the timer is disabled, so turning it on again brings no burst of old
    // ticks.
    ++ticksDelivered_;
    if (form_.Timer1.Enabled && form_.Timer1.OnTimer) Guarded(form_.Timer1.OnTimer);
  }
}

void MessageLoop::Dispatch(const AppEvent& event) {
  switch (event.kind) {
    case AppEvent::Kind::Close:
      form_.Close();
      break;
    case AppEvent::Kind::KeyDown:
      form_.FormKeyDown(event.key, event.alt);
      break;
    case AppEvent::Kind::Activate:
      active_ = true;
      if (form_.DXTimer.OnActivate) form_.DXTimer.OnActivate();
      break;
    case AppEvent::Kind::Deactivate:
      active_ = false;
      if (form_.DXTimer.OnDeactivate) form_.DXTimer.OnDeactivate();
      break;
  }
}

MessageLoop::Turned MessageLoop::Turn() {
  DeliverTicks();
  if (application_.Terminated()) return Turned::Ended;
  AppEvent event;
  if (events_.Poll(event)) {
    Guarded([&] { Dispatch(event); });
    return application_.Terminated() ? Turned::Ended : Turned::Event;
  }
  const TDXTimer& frames = form_.DXTimer;
  const bool framesRun = frames.Enabled && frames.OnTimer && (!frames.ActiveOnly || active_);
  const std::uint64_t now = events_.NowMs();
  const auto frameInterval = static_cast<std::uint64_t>(std::max(0, frames.Interval));
  const std::uint64_t nextFrame = lastFrameMs_ + frameInterval;
  if (framesRun && now >= nextFrame) {
    // Two frames within the same millisecond differ by 0 and are given a lag of 1; the upper bound
    // keeps the cast in range.
    const auto lag = static_cast<std::int32_t>(std::clamp<std::uint64_t>(now - lastFrameMs_, 1, INT32_MAX));
    // Set to the present time, not to `nextFrame`: after a long stall one frame runs, with no run
    // of frames to catch up.
    lastFrameMs_ = now;
    Guarded([&] { form_.DXTimer.OnTimer(lag); });
    return application_.Terminated() ? Turned::Ended : Turned::Frame;
  }
  // No frame due (the surface is down, or the frame timer waits out its
  // interval): sleep until the next frame, tick or event.
  std::uint64_t next = createdMs_ + (ticksDelivered_ + 1) * TickMs();
  if (framesRun) next = std::min(next, nextFrame);
  // With a tick 400 ms away and a frame 10 ms away it waits 10; a moment already past gives 0.
  events_.Wait(static_cast<int>(std::min<std::uint64_t>(next > now ? next - now : 0, TickMs())));
  return Turned::Waited;
}
