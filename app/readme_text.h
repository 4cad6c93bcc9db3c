#pragma once
// The setup dialog's words: its buttons and the read-me it shows (its
// caption is one of the titles in intro/facts.h), in Russian (UTF-8). The desktop's dialog and the page's
// show them alike.

#include <span>
#include <string>
#include <string_view>

// One entry per line, without line breaks.
std::span<const std::string_view> ReadmeLines();
// The lines joined by '\n', no break after the last one.
std::string ReadmeText();

inline constexpr const char* kStartLabel = "Старт";
inline constexpr const char* kCancelLabel = "Отмена";
