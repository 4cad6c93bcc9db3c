/*
 * Pushes pending window changes to the display, then handles waiting events.
 */
#include "app/fltk_sync.h"

#include <FL/Fl.H>
#include <FL/x.H>

void TakeDownHiddenWindows() {
  Fl::flush();
  if (fl_display) XSync(fl_display, False);
  Fl::check();
}
