/*
 * Owns the waves in the order they were added and finds them by linear search.
 */
#include "platform/dxsound.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

TWaveCollectionItem& TDXWaveList::Add() {
  // Each item has its own allocation, so references handed out earlier survive the vector's
  // growth.
  items_.push_back(std::make_unique<TWaveCollectionItem>());
  return *items_.back();
}

TWaveCollectionItem& TDXWaveList::FindWave(std::string_view name) {
  for (auto& item : items_) {
    if (std::equal(name.begin(), name.end(), item->Name.begin(), item->Name.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return *item;
    }
  }
  throw std::runtime_error("Wave '" + std::string(name) + "' not found");
}
