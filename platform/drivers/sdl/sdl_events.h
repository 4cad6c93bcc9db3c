#pragma once
// What SDL tells the intro window, as the loop's events; SDL's tick counter
// as its clock.

#include <functional>

#include "platform/backends/event_source.h"

class SdlDraw;

class SdlEvents : public EventSource {
 public:
  // While `endRequested` says so, the next poll gives a close, as the close
  // box would.
  explicit SdlEvents(SdlDraw& draw, std::function<bool()> endRequested = {})
      : draw_(draw), endRequested_(std::move(endRequested)) {}
  bool Poll(AppEvent& event) override;
  void Wait(int milliseconds) override;
  std::uint64_t NowMs() override;

 private:
  SdlDraw& draw_;
  std::function<bool()> endRequested_;
};
