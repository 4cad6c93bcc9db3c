#pragma once
// The window base's placement memory: full screen stores where the window
// stood and the way back to a window puts it there again.

#include "platform/backends/window_backend.h"

class TDXForm {
 public:
  explicit TDXForm(WindowBackend& window) : window_(window) {}
  // Stores the current placement when it can be read.
  void SavePlacement();
  // Applies the stored placement and forgets it; nothing when none is stored.
  void RestorePlacement();
  bool PlacementSaved() const { return saved_; }

 protected:
  WindowBackend& window_;

 private:
  WindowPlacement placement_;
  bool saved_ = false;
};
