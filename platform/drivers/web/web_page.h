#pragma once
// What the C++ side asks of the page around it (index.html's script): the
// title, the browser's full screen, the intro's canvas and the message
// boxes. The page's answers come back through the functions web_main
// exports.

#include <string>
#include <string_view>

namespace WebPage {

struct Size {
  int width = 0, height = 0;
};

void SetTitle(std::string_view title);
// Asks the browser for full screen (or to leave it); the page reports the
// outcome as it comes.
void SetFullScreen(bool on);
Size Viewport();
// The canvas takes the dialog's place.
void ShowIntro();
// A modal box in the page; the page reports its dismissal.
void ShowBox(std::string_view caption, std::string_view text);
// The program has ended: the page shows its closing words.
void Ended();

}  // namespace WebPage
