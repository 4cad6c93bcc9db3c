#pragma once
// How many bytes an FT2 module says it holds. libopenmpt plays a cut-off
// module as far as it goes (often as silence) without complaint; the program
// turns such a file away instead.

#include <cstddef>
#include <optional>
#include <span>

// The length the module's own headers add up to, or nothing when the bytes
// are no FT2 module or its headers cannot be followed.
std::optional<std::size_t> XmExtent(std::span<const std::byte> bytes);
