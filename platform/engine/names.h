#pragma once
// Names of pictures and waves are found with letter case ignored, in ASCII.

#include <algorithm>
#include <cctype>
#include <string_view>

inline bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}
