#pragma once
// What FLTK leaves to the window system: X11 on Linux, Win32 on Windows.

#include <optional>

#include "platform/drivers/x11/x11_frame.h"

class Fl_Window;

// FLTK and SDL each hold their own connection to the display, and SDL's
// video starts on a second thread while the dialog is being made: the X
// library is told so before anything else uses it. Nothing to do on Windows.
void AllowDisplayThreads();

// FLTK runs its event loop only while one of its windows is up; the intro
// runs SDL's. A window FLTK has just hidden must be taken off the screen at
// once, or it stays drawn over the intro.
void TakeDownHiddenWindows();

// Sends what FLTK has asked of the window system so far (a window's mapping
// among it) without waiting, so the window is on its way to the screen
// while the program goes on.
void SendWindowRequests();

// A fixed dialog offers only its close box. Call once the window is shown.
void OfferCloseBoxOnly(Fl_Window& window);

// The frame the window manager will put around a dialog that offers only its
// close box, asked before the dialog is mapped; nothing where the system
// does not say (Windows places a window by its frame itself).
std::optional<FrameExtents> ProbeDialogFrame(int timeoutMs);
