#pragma once
// The read-me shown in the setup dialog, in Russian (UTF-8).

#include <span>
#include <string>
#include <string_view>

// One entry per line, without line breaks.
std::span<const std::string_view> ReadmeLines();
// The lines joined by '\n', no break after the last one.
std::string ReadmeText();
