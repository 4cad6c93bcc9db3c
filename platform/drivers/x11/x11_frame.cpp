/*
 * Reads the frame's extents from a property on the window, asking the window manager for them if
 * they are not there yet. ProbeFrameExtents runs the same request on a temporary window of its
 * own.
 */
#include "platform/drivers/x11/x11_frame.h"

// INTRO_X11: built where there is Xlib; elsewhere nothing is ever known.
#if defined(INTRO_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace {

std::optional<FrameExtents> ReadExtents(Display* d, Window w, Atom extents) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<FrameExtents> out;
  // The call also succeeds when the property is missing, so type, format and count are checked
  // before the data is read. The length of 4 counts 32-bit items, one per side.
  if (XGetWindowProperty(d, w, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_CARDINAL && format == 32 && count == 4) {
    const auto* v = reinterpret_cast<const long*>(data);  // format 32 travels as longs
    out = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                       static_cast<int>(v[3])};
  }
  // Xlib may hand back data even when the checks fail, so it is freed on both paths.
  if (data != nullptr) XFree(data);
  return out;
}

}  // namespace

std::optional<FrameExtents> RequestFrameExtents(void* display, unsigned long window, int timeoutMs) {
  auto* d = static_cast<Display*>(display);
  if (d == nullptr) return std::nullopt;
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  // Extents already set are returned without a request or a wait.
  if (auto known = ReadExtents(d, window, extents)) return known;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  e.xclient.format = 32;
  // Goes to the root window with the substructure masks, which is where a window manager listens
  // for such requests.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
  constexpr auto kStep = std::chrono::milliseconds(2);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Polls the property about every 2 ms: a timeout of 50 allows some 25 reads, and one of 0 or
  // less allows none.
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto answered = ReadExtents(d, window, extents)) return answered;
    std::this_thread::sleep_for(kStep);
  }
  return std::nullopt;
}

std::optional<FrameExtents> ProbeFrameExtents(void* display, const long* motifHints, int timeoutMs) {
  auto* d = static_cast<Display*>(display);
  if (d == nullptr) return std::nullopt;
  const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 100, 100, 0, 0, 0);
  // The hints go on before the request, so the answer can take them into account.
  if (motifHints != nullptr) {
    const Atom hints = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, probe, hints, hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motifHints), 5);
  }
  auto out = RequestFrameExtents(d, probe, timeoutMs);
  XDestroyWindow(d, probe);
  // Nothing after this waits for a reply, so the flush is what sends the destruction out now.
  XFlush(d);
  return out;
}

#else

std::optional<FrameExtents> RequestFrameExtents(void*, unsigned long, int) { return std::nullopt; }
std::optional<FrameExtents> ProbeFrameExtents(void*, const long*, int) { return std::nullopt; }

#endif
