#pragma once
// Events queued by a test, on a clock that moves only when told, or by as
// long as the loop says it waits.

#include <cstdint>
#include <deque>

#include "platform/backends/event_source.h"

class ManualEvents : public EventSource {
 public:
  std::deque<AppEvent> queue;
  std::uint64_t now = 0;  // milliseconds

  bool Poll(AppEvent& event) override {
    if (queue.empty()) return false;
    event = queue.front();
    queue.pop_front();
    return true;
  }
  void Wait(int milliseconds) override { now += static_cast<std::uint64_t>(milliseconds); }
  std::uint64_t NowMs() override { return now; }
};
