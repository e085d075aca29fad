#pragma once
// Seeded randomness, so that headless runs repeat exactly, on every standard library alike: the
// generator's 32-bit output is the same everywhere, and it is mapped to ranges here rather than by the
// standard distributions, whose results differ from one library to the next.
#include <cmath>
#include <cstdint>
#include <random>

namespace cw {

class Random {
 public:
  explicit Random(uint32_t seed = 12345) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  // Float in [min, max] (max only by rounding); either may be the larger. Fused, so that no
  // compiler's contraction of the multiply and add changes the result.
  float Range(float min, float max) { return std::fma(max - min, Value(), min); }
  // Integer in [min, max); min when that is empty. Every value equally likely: the draw times the
  // span, its top 32 bits the value, drawing again in the rare case the low bits fall where the
  // product would favour some values.
  int Range(int min, int max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    uint64_t m = uint64_t{gen_()} * span;
    if (static_cast<uint32_t>(m) < span) {
      const uint32_t favoured = -span % span;  // 2^32 mod span
      while (static_cast<uint32_t>(m) < favoured) m = uint64_t{gen_()} * span;
    }
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
  }
  // Float in [0, 1): the top 24 bits of one draw.
  float Value() { return static_cast<float>(gen_() >> 8) * 0x1p-24f; }

 private:
  std::mt19937 gen_;
};

}  // namespace cw
