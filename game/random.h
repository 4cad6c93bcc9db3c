#pragma once
// The program's pseudo-random numbers: a linear congruential generator that
// starts from seed 0 and is never reseeded, so the gifts stand at the same
// heights on every run.

#include <cstdint>

class RandomGenerator {
 public:
  // 0 .. range - 1: the upper half of the 64-bit product seed * range, after
  // one step of the seed. A range of 0 or less gives 0.
  std::int32_t RandomBelow(std::int32_t range);

 private:
  static constexpr std::uint32_t kMultiplier = 134775813;
  std::uint32_t seed_ = 0;
};
