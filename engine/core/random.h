#pragma once
// Seeded randomness, so that headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace cw {

class Random {
 public:
  explicit Random(uint32_t seed = 12345) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  // Float in [min, max].
  float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(gen_); }
  // Integer in [min, max).
  int Range(int min, int max) { return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(gen_); }
  // Float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace cw
