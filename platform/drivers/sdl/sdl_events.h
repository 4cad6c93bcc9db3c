#pragma once
// What SDL tells the intro window, as the loop's events; SDL's tick counter
// as its clock.

#include "platform/backends/event_source.h"

class SdlDraw;

class SdlEvents : public EventSource {
 public:
  explicit SdlEvents(SdlDraw& draw) : draw_(draw) {}
  bool Poll(AppEvent& event) override;
  void Wait(int milliseconds) override;
  std::uint64_t NowMs() override;

 private:
  SdlDraw& draw_;
};
