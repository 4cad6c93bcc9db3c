#include "platform/drivers/fltk/fltk_sync.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#ifdef _WIN32

void AllowDisplayThreads() {}

// Win32 removes a hidden window at once; flushing FLTK's drawing is enough.
void TakeDownHiddenWindows() {
  Fl::flush();
  Fl::check();
}

// Win32 shows a window as it is asked to.
void SendWindowRequests() {}

// The frame's buttons are the window's own style bits.
void OfferCloseBoxOnly(Fl_Window& window) {
  if (!window.shown()) return;
  const HWND hwnd = fl_xid(&window);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  SetWindowLongPtrW(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

std::optional<FrameExtents> ProbeDialogFrame(int /*timeoutMs*/) { return std::nullopt; }

#else

void AllowDisplayThreads() { XInitThreads(); }

void SendWindowRequests() {
  if (fl_display) XFlush(fl_display);
}

void TakeDownHiddenWindows() {
  Fl::flush();
  if (fl_display) XSync(fl_display, False);
  Fl::check();
}

// FLTK has no word for the frame's buttons, so the window manager is asked
// through the Motif hints; those that follow changes to them drop the other
// buttons, the rest (Openbox among them) keep their usual frame.
namespace {
constexpr unsigned long kHintFunctions = 1, kHintDecorations = 2;
constexpr unsigned long kFunctionMove = 4, kFunctionClose = 32;
constexpr unsigned long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16;
// Format 32 properties travel as longs.
long kCloseBoxOnlyHints[5] = {kHintFunctions | kHintDecorations, kFunctionMove | kFunctionClose,
                              kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
}  // namespace

void OfferCloseBoxOnly(Fl_Window& window) {
  if (!fl_display || !window.shown()) return;
  const Atom motifHints = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  const ::Window xid = fl_xid(&window);
  XChangeProperty(fl_display, xid, motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(kCloseBoxOnlyHints), 5);
}

std::optional<FrameExtents> ProbeDialogFrame(int timeoutMs) {
  fl_open_display();
  return ProbeFrameExtents(fl_display, kCloseBoxOnlyHints, timeoutMs);
}

#endif
