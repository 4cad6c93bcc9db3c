#pragma once
// How an FT2 module is laid out by its own headers. libopenmpt plays a
// cut-off module as far as it goes without complaint, as silence when the
// cut comes before any sample data; the headers tell such a file apart.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

struct XmLayout {
  std::uint64_t extent = 0;         // the length the headers add up to
  std::size_t samplesWithData = 0;  // samples whose data begins inside the bytes
};

// Nothing when the bytes are no FT2 module or its headers cannot be followed.
// Every offset is counted in 64 bits: a hostile header cannot wrap it round
// to a length that looks whole.
std::optional<XmLayout> ReadXmLayout(std::span<const std::byte> bytes);
