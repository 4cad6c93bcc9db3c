/*
 * Finds an embedded file by exact path, scanning to the null-path entry.
 */
#include "assets/embedded.h"

std::span<const unsigned char> EmbeddedAsset(std::string_view path) {
  for (const EmbeddedFile* f = kEmbeddedFiles; f->path != nullptr; ++f) {
    if (path == f->path) return f->bytes;
  }
  return {};
}
