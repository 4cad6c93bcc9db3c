#pragma once
// The frame an X11 window manager will put around a window, asked before the
// window is mapped (_NET_REQUEST_FRAME_EXTENTS), so a window can be placed by
// its outer size and appear where it stays. Elsewhere there is nothing to ask.

#include <optional>

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// `display` is the Xlib Display*, `window` an unmapped window on it. Waits
// up to `timeoutMs` for the window manager's answer; nothing when there is
// none (no window manager, or one that does not answer).
std::optional<FrameExtents> RequestFrameExtents(void* display, unsigned long window, int timeoutMs);

// The same for a plain top-level window with the given Motif decoration
// hints (5 longs, or none), made and destroyed for the question: for
// toolkits that map their windows as they make them.
std::optional<FrameExtents> ProbeFrameExtents(void* display, const long* motifHints, int timeoutMs);
