#include "platform/drivers/fltk/fltk_boxes.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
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

constexpr double kEndPollSeconds = 0.05;  // how soon a request to end closes the box

// Looks for a request to end while the box is up; closes the box for it.
void PollEndRequest(void* data) {
  const auto& endRequested = *static_cast<const std::function<bool()>*>(data);
  if (endRequested()) {
    while (Fl_Window* window = Fl::first_window()) window->hide();
    return;
  }
  Fl::repeat_timeout(kEndPollSeconds, PollEndRequest, data);
}

}  // namespace

void FltkMessageBoxes::ShowError(std::string_view text, std::string_view caption) {
  if (endRequested_ && endRequested_()) return;
  // The strings may come from anywhere (an exception, the sound library), so
  // they go through "%s" and are copied to have their terminators.
  const std::string message(text);
  const std::string title(caption);
  if (Fl_Widget* icon = fl_message_icon()) StyleAsErrorIcon(*icon);
  fl_message_title(title.c_str());
  // The alert's one button says "Close"; ours is the plain OK of an error box.
  const char* const closeLabel = fl_close;
  fl_close = fl_ok;
  if (endRequested_) Fl::add_timeout(kEndPollSeconds, PollEndRequest, &endRequested_);
  fl_alert("%s", message.c_str());
  if (endRequested_) Fl::remove_timeout(PollEndRequest, &endRequested_);
  fl_close = closeLabel;
  TakeDownHiddenWindows();
}
