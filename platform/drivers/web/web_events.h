#pragma once
// What the browser tells the intro, as the loop's events: SDL's key events
// on the page, the page's activation (focus and visibility, as the page
// reports them) and the events the page sends itself (its touch buttons'
// keys). Nothing here ever sleeps: the browser calls the loop once per
// animation frame, and a sleep in a page without threads is a busy wait
// that freezes it. The clock is the page's steady one.

#include <cstdint>
#include <deque>

#include "platform/backends/event_source.h"

class WebEvents : public EventSource {
 public:
  bool Poll(AppEvent& event) override;
  // Returns at once: the next animation frame comes when the browser says.
  void Wait(int /*milliseconds*/) override {}
  std::uint64_t NowMs() override;

  // An event the page makes itself, handled in its turn after SDL's.
  void Push(const AppEvent& event) { pushed_.push_back(event); }
  // The page became active (focused and shown) or inactive; only a change
  // is passed on.
  void SetActive(bool active);

 private:
  std::deque<AppEvent> pushed_;
  bool active_ = true;
};
