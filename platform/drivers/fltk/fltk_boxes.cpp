#include "platform/drivers/fltk/fltk_boxes.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>

#include <string>

#include "platform/drivers/fltk/fltk_sync.h"

namespace {

// FLTK's alert shows a blue "!" on a white square; our failures should read
// as errors at a glance, so the same mark goes white on a red disc.
void StyleAsErrorIcon(Fl_Widget& icon) {
  icon.box(FL_OVAL_BOX);
  icon.color(fl_rgb_color(204, 32, 32));
  icon.labelcolor(FL_WHITE);
  icon.labelfont(FL_HELVETICA_BOLD);
  icon.labelsize(30);
}

}  // namespace

void FltkMessageBoxes::ShowError(std::string_view text, std::string_view caption) {
  // The strings may come from anywhere (an exception, the sound library), so
  // they go through "%s" and are copied to have their terminators.
  const std::string message(text);
  const std::string title(caption);
  if (Fl_Widget* icon = fl_message_icon()) StyleAsErrorIcon(*icon);
  fl_message_title(title.c_str());
  // The alert's one button says "Close"; ours is the plain OK of an error box.
  const char* const closeLabel = fl_close;
  fl_close = fl_ok;
  fl_alert("%s", message.c_str());
  fl_close = closeLabel;
  TakeDownHiddenWindows();
}
