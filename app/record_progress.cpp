/*
 * Turns frame counts into speed and time left, shown on one stderr line that Update redraws and
 * Finish closes, with shown_ telling both whether a line is open.
 */
#include "app/record_progress.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr auto kRefresh = std::chrono::milliseconds(250);  // four times a second
}  // namespace

RecordProgress::RecordProgress(bool onTerminal, int framesPerSecond)
    : onTerminal_(onTerminal), framesPerSecond_(framesPerSecond) {}

double RecordProgress::ElapsedSeconds() const {
  return std::chrono::duration<double>(Clock::now() - started_).count();
}

void RecordProgress::Update(std::uint64_t frames, std::uint64_t totalFrames, bool totalKnown) {
  if (!onTerminal_) return;
  const Clock::time_point now = Clock::now();
  if (shown_ && now - lastShown_ < kRefresh) return;
  lastShown_ = now;
  shown_ = true;
  // The floors here and on speed below keep the divisions finite at the very start or while no
  // frame is done.
  const double elapsed = std::max(1e-3, ElapsedSeconds());
  const double videoSeconds = static_cast<double>(frames) / framesPerSecond_;
  const double speed = videoSeconds / elapsed;  // multiple of real time
  // An estimated total can fall behind frames; raising it keeps the unsigned subtraction below
  // from wrapping.
  const std::uint64_t total = std::max(totalFrames, frames);
  // 600 of 1200 frames at 60 a second, done in 2 s, make 5x: the other 10 s of video need 2 s.
  const double left = static_cast<double>(total - frames) / framesPerSecond_ / std::max(speed, 1e-3);
  const double percent =
      total == 0 ? 100.0 : 100.0 * static_cast<double>(frames) / static_cast<double>(total);
  std::fprintf(stderr, "\r%3.0f%%  frame %llu of %s%llu  %.1f s of video  %.1fx real time  %.0f s left   ",
               percent, static_cast<unsigned long long>(frames), totalKnown ? "" : "~",
               static_cast<unsigned long long>(total), videoSeconds, speed, left);
  std::fflush(stderr);
}

void RecordProgress::Finish() {
  if (!onTerminal_ || !shown_) return;
  std::fputc('\n', stderr);
  // A second Finish then prints no further newline.
  shown_ = false;
}
