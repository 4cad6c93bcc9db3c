#pragma once
// The recorder's progress: on a terminal one line rewritten a few times a
// second; elsewhere nothing until the summary.

#include <chrono>
#include <cstdint>

class RecordProgress {
 public:
  // `onTerminal`: whether the error stream is a terminal.
  RecordProgress(bool onTerminal, int framesPerSecond);

  // `frames` of `totalFrames` are done; `totalKnown` false when the total is
  // an estimate (the game's end is not reached yet).
  void Update(std::uint64_t frames, std::uint64_t totalFrames, bool totalKnown);
  // Ends the progress line so the next text starts on a line of its own.
  void Finish();

  double ElapsedSeconds() const;

 private:
  using Clock = std::chrono::steady_clock;
  bool onTerminal_;
  int framesPerSecond_;
  Clock::time_point started_ = Clock::now();
  Clock::time_point lastShown_ = started_;
  bool shown_ = false;
};
