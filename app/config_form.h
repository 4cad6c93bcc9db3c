#pragma once
// The setup dialog on FLTK: the banner, the read-me, Start and Cancel.

#include <functional>
#include <memory>
#include <vector>

#include "platform/backends/setup_dialog.h"
#include "platform/backends/window_backend.h"
#include "platform/drivers/x11/x11_frame.h"

class Fl_Box;
class Fl_Button;
class Fl_RGB_Image;
class Fl_Text_Buffer;
class Fl_Text_Display;

class TConfigForm : public SetupDialog {
 public:
  // `workArea` gives the usable area of the display the dialog is centred
  // on: the one the intro window opens on; `displayScale` that display's
  // whole scale factor, by which the dialog is enlarged on a dense display.
  // While `endRequested` says so, the dialog gives Cancel at once.
  TConfigForm(std::function<ScreenArea()> workArea, std::function<int()> displayScale,
              std::function<bool()> endRequested = {});
  ~TConfigForm() override;
  TConfigForm(const TConfigForm&) = delete;
  TConfigForm& operator=(const TConfigForm&) = delete;

  // Makes the dialog and asks the window manager for its frame, all that
  // needs no work area; ShowModal does it if it was not done before.
  void Prepare();

  // Start gives mrOk; Cancel, the close box and Alt+F4 give mrCancel.
  TModalResult ShowModal() override;

  void Button1Click();
  void Button2Click();

 private:
  class Form;

  void CreateControls();
  void Scale(int scale);
  void FormShow();
  void PlaceCentred();

  TModalResult ModalResult = mrNone;
  std::function<ScreenArea()> workArea_;
  std::function<int()> displayScale_;
  int scale_ = 1;
  std::function<bool()> endRequested_;
  static constexpr double kEndPollSeconds = 0.05;  // how soon a request to end is seen

  // The widgets draw from these, so they are declared first and go last.
  std::vector<unsigned char> bannerPixels_;
  std::unique_ptr<Fl_RGB_Image> banner_;
  std::unique_ptr<Fl_Text_Buffer> memoText_;

  std::unique_ptr<Form> form_;
  Fl_Box* Image1 = nullptr;  // the widgets are owned by form_
  Fl_Text_Display* Memo1 = nullptr;
  Fl_Button* Button1 = nullptr;
  Fl_Button* Button2 = nullptr;

  // The window manager's frame around the dialog, asked before it first
  // shows; checked against what it got.
  FrameExtents frame_;
  bool frameKnown_ = false;
  bool memoSized_ = false;
  static constexpr int kFrameWaitMs = 250;  // for the window manager's answer
};
