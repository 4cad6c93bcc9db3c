#pragma once
// The whole intro recorded to a video file, headless and in simulated time:
// the frames the program draws at 60 a second, the one-second clock ticking
// after every 60 of them, the gift game steered by the autopilot, the music
// and every "Hit" as the program mixes them.

#include "app/command_line.h"

// Returns the exit code: 0 written, 1 failed (nothing left behind), 128 plus
// the signal's number when interrupted (the partial file removed).
int RecordIntro(const RecordOptions& options);
