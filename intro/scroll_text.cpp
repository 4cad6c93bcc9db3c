#include "intro/scroll_text.h"

std::string GreetingText() { return {}; }
