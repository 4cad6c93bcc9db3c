/*
 * Steps a 32-bit seed and scales it to the range.
 */
#include "game/random.h"

std::int32_t RandomGenerator::RandomBelow(std::int32_t range) {
  seed_ = seed_ * kMultiplier + 1;  // modulo 2^32
  // Even an empty range uses up a step.
  if (range <= 0) return 0;
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(range)) >>
                                   32);
}
