#pragma once
// The setup dialog's layout and colours, as the desktop's dialog draws it
// and as the page's HTML dialog copies it (the page's style is written from
// these when the page is built). Sizes in pixels at 96 dpi.

namespace dialog_layout {

struct Place {
  int left, top, width, height;
};
struct Colour {
  int red, green, blue;
};

inline constexpr int kClientWidth = 210, kClientHeight = 193;
inline constexpr int kFontSize = 11;  // as the dialog's 8-point font at 96 dpi
inline constexpr int kButtonFontSize = 12;
inline constexpr Place kBannerPlace{8, 8, 193, 50};
inline constexpr Place kMemoPlace{8, 64, 193, 89};
inline constexpr Place kStartPlace{8, 160, 89, 25};
inline constexpr Place kCancelPlace{112, 160, 91, 25};
inline constexpr Colour kFormColour{219, 238, 238};
inline constexpr Colour kMemoColour{251, 253, 253};

}  // namespace dialog_layout
