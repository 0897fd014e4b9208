#include "generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace dc::test {
namespace {

// Every 16-bit word, each as the first word of a draw: an exact draw maps
// the same number of first words to each value and rejects the remainder.
TEST(below, gives_every_value_equally_often_over_all_words) {
  for (int m : {1, 2, 3, 7, 99, 100, 256, 1000, 32769, 65535}) {
    auto n = static_cast<std::uint16_t>(m);
    std::vector<long> hits(n);
    long rejected = 0;
    for (std::uint32_t x = 0; x <= 0xFFFF; ++x) {
      bool again = false;
      auto next = [&, first = true]() mutable -> std::uint16_t {
        if (first) {
          first = false;
          return static_cast<std::uint16_t>(x);
        }
        again = true;
        return 0xFFFF;  // a word no value rejects
      };
      auto v = below<std::uint16_t, std::uint32_t>(next, n);
      ASSERT_LT(v, n);
      if (again)
        ++rejected;
      else
        ++hits[v];
    }
    for (std::uint16_t v = 0; v < n; ++v) ASSERT_EQ(hits[v], 65536 / n) << n << ": " << v;
    EXPECT_EQ(rejected, 65536 % n) << n;
  }
}

TEST(below, draws_again_after_a_biased_word_at_full_width) {
  // 2^32 mod 99 is 4: the word 0 lands in the remainder and is drawn again.
  std::vector<std::uint32_t> words = {0, 0xFFFFFFFF};
  std::size_t at = 0;
  auto next = [&] { return words.at(at++); };
  EXPECT_EQ((below<std::uint32_t, std::uint64_t>(next, 99)), 98u);
  EXPECT_EQ(at, 2u);
}

TEST(generator, accepts_every_seed_and_stays_in_range) {
  constexpr auto max = std::numeric_limits<std::int64_t>::max();
  constexpr auto min = std::numeric_limits<std::int64_t>::min();
  std::set<std::vector<std::int32_t>> runs;
  for (std::int64_t s : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, max, min,
                         std::int64_t{1} << 32, std::int64_t{1} << 62}) {
    generator r(s);
    std::vector<std::int32_t> run;
    std::vector<int> seen(99);
    for (int i = 0; i < 10'000; ++i) {
      auto v = r.draw(99);
      ASSERT_GE(v, 0) << s;
      ASSERT_LT(v, 99) << s;
      if (i < 10) run.push_back(v);
      ++seen[static_cast<std::size_t>(v)];
    }
    for (int c : seen) EXPECT_GT(c, 0) << s;
    runs.insert(run);
  }
  // Seeds apart only in their high bits still start apart.
  EXPECT_EQ(runs.size(), 7u);
}

}  // namespace
}  // namespace dc::test
