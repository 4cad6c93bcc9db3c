/*
 * Wraps the page's JavaScript in plain C++ calls, each passing straight through to one EM_JS
 * function. Text travels as pointer and length, because a string_view need not end in a zero byte.
 */
#include "platform/drivers/web/web_page.h"

#include <emscripten.h>

namespace {

// Each call hands the page a copy of the text as a JavaScript string.
// clang-format off
EM_JS(void, PageSetTitle, (const char* title, int length), {
  document.title = UTF8ToString(title, length);
});
// A page without this hook ignores the request; !! turns the int into a JavaScript boolean.
EM_JS(void, PageSetFullScreen, (int on), {
  if (Module["introFullScreen"]) Module["introFullScreen"](!!on);
});
// The | 0 makes the value a 32-bit integer, as the int result needs.
EM_JS(int, PageViewportWidth, (), { return window.innerWidth | 0; });
EM_JS(int, PageViewportHeight, (), { return window.innerHeight | 0; });
EM_JS(void, PageShowIntro, (), {
  if (Module["introShow"]) Module["introShow"]();
});
// The page must have set introBox before the first box is shown.
EM_JS(void, PageShowBox, (const char* caption, int captionLength, const char* text, int textLength), {
  Module["introBox"](UTF8ToString(caption, captionLength), UTF8ToString(text, textLength));
});
EM_JS(void, PageEnded, (), {
  if (Module["introEnded"]) Module["introEnded"]();
});
// clang-format on

}  // namespace

namespace WebPage {

void SetTitle(std::string_view title) { PageSetTitle(title.data(), static_cast<int>(title.size())); }
void SetFullScreen(bool on) { PageSetFullScreen(on ? 1 : 0); }
Size Viewport() { return {PageViewportWidth(), PageViewportHeight()}; }
void ShowIntro() { PageShowIntro(); }
void ShowBox(std::string_view caption, std::string_view text) {
  PageShowBox(caption.data(), static_cast<int>(caption.size()), text.data(), static_cast<int>(text.size()));
}
void Ended() { PageEnded(); }

}  // namespace WebPage
