#pragma once
// Program entry: the title, the intro window (whose creation runs the setup
// dialog), then the loop until the program ends.

#include "intro/intro_session.h"

// Returns the exit code: 0, as the program ends the same way however it
// was left (Cancel, ESC, the close box, a failed start whose box said why).
inline int RunProgram(const IntroBackends& backends) {
  IntroSession(backends).Run();
  return 0;
}
