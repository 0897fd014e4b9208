// The run's pseudo-random generator and its exact bounded draw.
#pragma once

#include <cstdint>
#include <limits>
#include <random>

namespace dc {

// A value from 0 to n - 1, each exactly equally likely, from a source of
// uniform `word`s (Lemire's multiply-and-reject): the high half of
// word * n is the value, and the few words whose low half falls under
// 2^bits mod n are drawn again, so every value has the same number of
// words behind it. `wide` holds twice the bits of `word`; n must be positive.
template <std::unsigned_integral word, std::unsigned_integral wide, class source>
  requires(std::numeric_limits<wide>::digits == 2 * std::numeric_limits<word>::digits)
word below(source& next, word n) {
  constexpr int bits = std::numeric_limits<word>::digits;
  wide m = wide{next()} * n;
  auto low = static_cast<word>(m);
  if (low < n) {
    auto least = static_cast<word>(static_cast<word>(0u - n) % n);
    while (low < least) {
      m = wide{next()} * n;
      low = static_cast<word>(m);
    }
  }
  return static_cast<word>(m >> bits);
}

// Seeded once from any signed 64-bit value; every seed is its own starting
// state. Knuth's 64-bit linear congruential engine: its state is the seed
// itself, so a run pays nothing to set it up, and its high 32 bits, the only
// ones drawn on, are the strong ones.
class generator {
 public:
  explicit generator(std::int64_t seed) : e_(static_cast<std::uint64_t>(seed)) {}
  generator(const generator&) = delete;
  generator& operator=(const generator&) = delete;

  // A value from 0 to n - 1, for a positive n.
  std::int32_t draw(std::int32_t n) {
    auto next = [this] { return static_cast<std::uint32_t>(e_() >> 32); };
    return static_cast<std::int32_t>(
        below<std::uint32_t, std::uint64_t>(next, static_cast<std::uint32_t>(n)));
  }

 private:
  std::linear_congruential_engine<std::uint64_t, 6364136223846793005u,
                                  1442695040888963407u, 0u>
      e_;
};

}  // namespace dc
