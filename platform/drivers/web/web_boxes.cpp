/*
 * Counts each box before the page shows it, so AnyOpen holds until its dismissal.
 */
#include "platform/drivers/web/web_boxes.h"

#include "platform/drivers/web/web_page.h"

void WebMessageBoxes::ShowError(std::string_view text, std::string_view caption) {
  ++open_;
  WebPage::ShowBox(caption, text);
}
