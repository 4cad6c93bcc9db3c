#pragma once
// What the system tells the intro window, and the clock the loop runs on.

#include <cstdint>

struct AppEvent {
  enum class Kind {
    Close,       // the close box or the system's close command
    KeyDown,     // a key pressed in the intro window (never a repeat)
    Activate,    // the application became the active one
    Deactivate,  // another application became active
  };
  Kind kind = Kind::Close;
  int key = 0;  // virtual-key code
  bool alt = false;
};

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Takes the next waiting event; false when none is waiting.
  virtual bool Poll(AppEvent& event) = 0;
  // Sleeps until an event arrives or `milliseconds` have passed.
  virtual void Wait(int milliseconds) = 0;
  // Milliseconds on a steady clock.
  virtual std::uint64_t NowMs() = 0;
};
