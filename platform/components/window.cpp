/*
 * Keeps one window placement, which a later save overwrites and a restore consumes.
 */
#include "platform/components/window.h"

void TDXForm::SavePlacement() {
  if (auto p = window_.GetPlacement()) {
    placement_ = *p;
    saved_ = true;
  }
}

void TDXForm::RestorePlacement() {
  if (!saved_) return;
  window_.SetPlacement(placement_);
  saved_ = false;
}
