#include "app/config_form.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#ifdef _WIN32
// FLTK defines it on every system but declares it in x.H for X11 only.
void fl_open_display();
#endif

// FLTK brings in Xlib, whose macros take names the dialog and its
// platform headers use.
#undef Button1
#undef Button2
#undef None

#include <stdexcept>
#include <string>

#include "app/dialog_layout.h"
#include "app/readme_text.h"
#include "assets/embedded.h"
#include "intro/facts.h"
#include "platform/drivers/fltk/fltk_sync.h"
#include "platform/engine/dib.h"
#include "platform/engine/placement.h"

namespace {

// Sizes in pixels at 96 dpi; on a denser display each is multiplied by the
// display's whole scale factor, as the intro window's picture is.
using namespace dialog_layout;
constexpr int kSmallestFontSize = 9;
constexpr int kScrollBarWidth = 16;
constexpr int kMemoMargins = 6;  // pixels at any density: FLTK's text display keeps 3 each side

Fl_Color DialogColour(const Colour& c) {
  return fl_rgb_color(static_cast<uchar>(c.red), static_cast<uchar>(c.green), static_cast<uchar>(c.blue));
}

void PutAt(Fl_Widget& widget, const Place& p, int scale) {
  widget.resize(p.left * scale, p.top * scale, p.width * scale, p.height * scale);
}

// FLTK's own sans face is whatever "sans" is on the system (often the wide
// DejaVu); the read-me's lines are written for Helvetica's widths, which the
// font configuration gives by that name (Nimbus Sans, Liberation Sans, Arial).
constexpr Fl_Font kDialogFont = FL_FREE_FONT;
constexpr const char* kDialogFontName = " Helvetica";  // the leading blank: regular weight

// The largest size up to kFontSize (times `scale`) at which every read-me
// line fits the width; a face that runs wider still is wrapped by the memo.
int ReadmeFontSize(int width, int scale) {
  for (int size = kFontSize * scale; size > kSmallestFontSize * scale; --size) {
    fl_font(kDialogFont, size);
    bool fits = true;
    for (const std::string_view line : ReadmeLines()) {
      fits = fits && fl_width(line.data(), static_cast<int>(line.size())) <= width;
    }
    if (fits) return size;
  }
  return kSmallestFontSize * scale;
}

// A push button that, like the system's own, also answers Enter while it has
// the focus (FLTK's answers Space only).
class PushButton : public Fl_Button {
 public:
  using Fl_Button::Fl_Button;

  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::focus() == this &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
      do_callback();
      return 1;
    }
    return Fl_Button::handle(event);
  }
};

// The read-only memo; like the system's, it shows a caret while it has the
// focus, so that tabbing through the dialog always shows where the keys go.
class ReadOnlyMemo : public Fl_Text_Display {
 public:
  using Fl_Text_Display::Fl_Text_Display;

  int handle(int event) override {
    if (event == FL_FOCUS || event == FL_UNFOCUS) show_cursor(event == FL_FOCUS);
    return Fl_Text_Display::handle(event);
  }
};

}  // namespace

// The dialog's window; it remembers when it has first been drawn, which on
// X11 means it is mapped and any window-manager frame is around it.
class TConfigForm::Form : public Fl_Double_Window {
 public:
  Form() : Fl_Double_Window(kClientWidth, kClientHeight, kSetupCaption) {}

  bool drawn = false;

 protected:
  void draw() override {
    drawn = true;
    Fl_Double_Window::draw();
  }
};

TConfigForm::TConfigForm(std::function<ScreenArea()> workArea, std::function<int()> displayScale,
                         std::function<bool()> endRequested)
    : workArea_(std::move(workArea)),
      displayScale_(std::move(displayScale)),
      endRequested_(std::move(endRequested)) {}
TConfigForm::~TConfigForm() = default;

void TConfigForm::CreateControls() {
  memoText_ = std::make_unique<Fl_Text_Buffer>();
  memoText_->text(ReadmeText().c_str());

  // Measuring the read-me needs the display's fonts.
  fl_open_display();
  Fl::set_font(kDialogFont, kDialogFontName);

  form_ = std::make_unique<Form>();
  form_->color(DialogColour(kFormColour));
  form_->set_modal();
  form_->callback(
      [](Fl_Widget*, void* self) {
        // FLTK closes a window on Escape; here Escape does nothing, and only
        // the Cancel button, the close box and Alt+F4 (which arrive here
        // too) cancel.
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        static_cast<TConfigForm*>(self)->Button2Click();
      },
      this);

  // Created in tab order: Start, the read-me, Cancel. Places and sizes
  // come with the display's scale (Scale).
  Image1 = new Fl_Box(0, 0, 0, 0);
  Image1->box(FL_NO_BOX);

  Button1 = new PushButton(0, 0, 0, 0, kStartLabel);
  Button1->labelfont(kDialogFont);
  Button1->callback([](Fl_Widget*, void* self) { static_cast<TConfigForm*>(self)->Button1Click(); }, this);

  Memo1 = new ReadOnlyMemo(0, 0, 0, 0);
  Memo1->color(DialogColour(kMemoColour));
  Memo1->scrollbar_align(FL_ALIGN_RIGHT);
  Memo1->textfont(kDialogFont);
  // The text, its wrapping and its size come once the dialog is on its way
  // to the screen (FormShow): laying out the lines starts the font system,
  // which takes longer than putting the dialog up.

  Button2 = new PushButton(0, 0, 0, 0, kCancelLabel);
  Button2->labelfont(kDialogFont);
  Button2->callback([](Fl_Widget*, void* self) { static_cast<TConfigForm*>(self)->Button2Click(); }, this);

  form_->end();
  Scale(1);
}

// Places and sizes everything at `scale` times its size at 96 dpi; the
// banner's pixels become squares of scale x scale, so it stays sharp.
void TConfigForm::Scale(int scale) {
  scale_ = scale;
  form_->size(kClientWidth * scale, kClientHeight * scale);
  form_->size_range(form_->w(), form_->h(), form_->w(), form_->h());
  PutAt(*Image1, kBannerPlace, scale);
  PutAt(*Memo1, kMemoPlace, scale);
  PutAt(*Button1, kStartPlace, scale);
  PutAt(*Button2, kCancelPlace, scale);
  form_->init_sizes();  // should the system still resize it, from these places
  Button1->labelsize(kButtonFontSize * scale);
  Button2->labelsize(kButtonFontSize * scale);
  Memo1->scrollbar_width(kScrollBarWidth * scale);

  const TDIB dib = TDIB::FromBmp(EmbeddedAsset("banner.bmp"));
  const int width = dib.Width() * scale, height = dib.Height() * scale;
  bannerPixels_.clear();
  bannerPixels_.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = dib.Pixel(x / scale, y / scale);
      bannerPixels_.insert(bannerPixels_.end(), {c.r, c.g, c.b});
    }
  }
  banner_ = std::make_unique<Fl_RGB_Image>(bannerPixels_.data(), width, height, 3);
  Image1->image(banner_.get());
}

void TConfigForm::Prepare() {
  if (!form_) CreateControls();
  if (!frameKnown_) {
    // FLTK maps a window as it makes it, so the window manager is asked
    // beforehand, about a window with the same decorations, what frame it
    // will give: the dialog then appears centred and stays.
    if (auto f = ProbeDialogFrame(kFrameWaitMs)) frame_ = *f;
    frameKnown_ = true;
  }
}

TModalResult TConfigForm::ShowModal() {
  Prepare();
  ModalResult = mrNone;
  FormShow();
  while (form_->shown() && ModalResult == mrNone && !(endRequested_ && endRequested_())) {
    Fl::wait(kEndPollSeconds);
  }
  form_->hide();
  // Gone from the screen before the intro window appears.
  TakeDownHiddenWindows();
  return ModalResult == mrOk ? mrOk : mrCancel;
}

void TConfigForm::FormShow() {
  form_->drawn = false;
  // The display's scale is known once SDL has started, which the dialog
  // does not wait for before it is made.
  if (const int scale = displayScale_ ? displayScale_() : 1; scale != scale_ && !form_->shown()) {
    Scale(scale);
    memoSized_ = false;
  }
  PlaceCentred();
  form_->show();
  OfferCloseBoxOnly(*form_);
  SendWindowRequests();
  if (!memoSized_) {
    memoSized_ = true;
    Memo1->buffer(memoText_.get());
    Memo1->textsize(ReadmeFontSize(
        Memo1->w() - Fl::box_dw(Memo1->box()) - Memo1->scrollbar_width() - kMemoMargins, scale_));
    // The lines are written to fit; should a font run wider, they wrap
    // rather than bring up a horizontal scroll bar. Set after the size, as
    // the lines are wrapped when it is set.
    Memo1->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
  }
  Button1->take_focus();
  // Should the frame differ from the answer after all, centre again.
  while (form_->shown() && !form_->drawn) Fl::wait();
  if (!form_->shown()) return;
  const int frameWidth = form_->decorated_w() - form_->w();
  const int frameHeight = form_->decorated_h() - form_->h();
  if (frameWidth != frame_.left + frame_.right || frameHeight != frame_.top + frame_.bottom) {
    frame_ = {frameWidth / 2, frameWidth - frameWidth / 2, frameHeight - frameWidth / 2, frameWidth / 2};
    PlaceCentred();
  }
}

// Centres the outer window (frame included) on the work area of the display
// the intro window opens on. FLTK places the client area, which sits inside
// the side borders and below the title.
void TConfigForm::PlaceCentred() {
  const ScreenArea area = workArea_();
  const ScreenPoint outer =
      CentredOn(area, form_->w() + frame_.left + frame_.right, form_->h() + frame_.top + frame_.bottom);
  form_->position(outer.left + frame_.left, outer.top + frame_.top);
}

void TConfigForm::Button1Click() {
  ModalResult = mrOk;
  form_->hide();
}

void TConfigForm::Button2Click() {
  ModalResult = mrCancel;
  form_->hide();
}
