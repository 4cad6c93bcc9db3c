/*
 * Completes exception messages for the error box: "Failed" gains a full stop, "Failed!" and an
 * empty text do not.
 */
#include "platform/components/application.h"

std::string ExceptionBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

void TApplication::ShowException(const std::exception& e) { ShowException(std::string_view(e.what())); }
