#pragma once
// FLTK runs its event loop only while one of its windows is up; the intro
// runs SDL's. A window FLTK has just hidden must be taken off the screen at
// once, or it stays drawn over the intro.
void TakeDownHiddenWindows();
