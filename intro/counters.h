#pragma once
// Counters that move every frame must never overflow, however long the
// intro runs.

#include <cstdint>
#include <limits>

// Adds with two's-complement wrap-around: for a counter read modulo a power
// of two (an angle in 256 steps) the wrap changes nothing that is seen.
inline std::int32_t WrappingAdd(std::int32_t value, std::int32_t step) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(step));
}

// Adds, stopping at the ends of the range: for a position far off the surface.
inline std::int32_t SaturatingAdd(std::int32_t value, std::int32_t step) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + step;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}
