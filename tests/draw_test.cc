/*
 * Runs the program against a fake platform that logs each call and draws from a script, so that
 * output and call order can be compared exactly. The expected captions come from byte strings
 * spelled out here, not from the header's constants. A run adds one to each draw, so the helper
 * takes one off the values a test wants to see. The count, the text and the seed are also tested
 * directly, without a platform.
 */
#include "draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fake.h"

#include "allocations.h"

namespace dc::test {
namespace {

// The captions spelled out byte by byte, apart from the source's own text.
const std::string first = "\xD0\xA7\xD0\xB8\xD1\x81\xD0\xBB\xD0\xB0\x3A\x20";
const std::string second = "\xD0\x9A\xD0\xBE\xD0\xBB\x2D\xD0\xB2\xD0\xBE\x20";

// A run of the fake whose ten draws give these values (each one more than
// its draw).
fake ran(const std::vector<std::int32_t>& values) {
  fake f;
  for (auto v : values) f.draws.push_back(v - 1);
  run(f);
  return f;
}

TEST(run, prints_the_worked_example_byte_for_byte) {
  auto f = ran({4, 7, 1, 9, 97, 2, 15, 60, 31, 88});
  std::string want = first + "4   7   1   9   97   2   15   60   31   88   \n" + second + "5: ";
  EXPECT_EQ(f.out, want);
  // 12 caption bytes, 15 digits and 30 spaces put the line feed at offset 57; it and the 15 bytes
  // of the second line make 73.
  EXPECT_EQ(f.out.size(), 73u);
  EXPECT_EQ(f.out.find('\n'), 57u);
}

TEST(run, calls_the_platform_in_order) {
  fake f;
  f.clock = {1, 5};
  f.draws = {3, 6, 0, 8, 96, 1, 14, 59, 30, 87};
  run(f);
  std::vector<std::string> want = {"print " + first, "now", "make 1000000005"};
  // Each number is printed before the next is drawn, so the entries alternate.
  for (auto v : {4, 7, 1, 9, 97, 2, 15, 60, 31, 88}) {
    want.push_back("draw 99");
    want.push_back("print " + std::to_string(v) + "   ");
  }
  want.push_back("print \n");
  want.push_back("print " + second + "5: ");
  EXPECT_EQ(f.log, want);
}

struct outcome {
  std::vector<std::int32_t> values;
  std::string tail;  // the second line
  // Summed below as caption, numbers, line feed and second line; the last is 12 + 4 = 16 bytes for
  // a tally of 10, else 15.
  std::size_t bytes;
};

TEST(run, edge_cases) {
  const std::vector<outcome> cases = {
      {{2, 3, 5, 7, 11, 13, 17, 19, 23, 97}, second + "10: ", 12 + 46 + 1 + 16},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, second + "10: ", 12 + 40 + 1 + 16},
      {{4, 6, 8, 9, 10, 12, 14, 15, 16, 99}, second + "0: ", 12 + 46 + 1 + 15},
      {{4, 4, 1, 1, 1, 1, 1, 1, 1, 1}, second + "8: ", 12 + 40 + 1 + 15},
      {{1, 2, 3, 4, 49, 97, 99, 1, 1, 1}, second + "7: ", 12 + 43 + 1 + 15},
      {{4, 6, 8, 9, 4, 6, 8, 9, 4, 6}, second + "0: ", 68},   // shortest
      {{11, 13, 17, 19, 23, 29, 31, 37, 41, 97}, second + "10: ", 79},  // longest
  };
  for (const auto& c : cases) {
    auto f = ran(c.values);
    std::string line;
    for (auto v : c.values) line += std::to_string(v) + "   ";
    EXPECT_EQ(f.out, first + line + "\n" + c.tail);
    EXPECT_EQ(f.out.size(), c.bytes) << f.out;
  }
}

TEST(run, prints_the_ends_of_the_draws_range_as_1_and_99) {
  fake f;
  // The five 99s are composite and the five 1s are not, so the tally is 10 - 5.
  f.draws = {0, 98, 0, 98, 0, 98, 0, 98, 0, 98};
  run(f);
  EXPECT_EQ(f.out, first + "1   99   1   99   1   99   1   99   1   99   \n" + second + "5: ");
}

TEST(count, counts_exactly_the_composites_once_per_slot) {
  const std::array<int, 25> primes = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41,
                                      43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};
  int composites = 0;
  for (std::int32_t n = 1; n <= 99; ++n) {
    bool composite = n > 1 && std::find(primes.begin(), primes.end(), n) == primes.end();
    composites += composite;
    std::array<std::int32_t, 10> a;
    a.fill(n);
    EXPECT_EQ(count(a), composite ? 10 : 0) << n;
    // A lone value in the last slot shows that the loop reaches the end of the array.
    a.fill(1);
    a[9] = n;
    EXPECT_EQ(count(a), composite ? 1 : 0) << n;
  }
  // 99 numbers less 25 primes less the 1; a slip in the table above would show here.
  EXPECT_EQ(composites, 73);
}

TEST(count, and_text_allocate_nothing) {
  std::array<std::int32_t, 10> a;
  a.fill(97);
  auto before = allocations();
  int c = count(a);
  text t(tally, 10);
  // Read before the checks below, whose own strings could allocate and be counted.
  auto after = allocations();
  EXPECT_EQ(after, before);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(t.view(), second + "10: ");
}

// The minimum is the widest value: a sign and ten digits fill all 11 places kept for a number.
TEST(text, replaces_the_placeholder_by_the_decimal_value) {
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {5, "5   "},
      {10, "10   "},
      {99, "99   "},
      {0, "0   "},
      {-7, "-7   "},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648   "},
  };
  for (const auto& [v, want] : cases) EXPECT_EQ(text(number, v).view(), want);
  EXPECT_EQ(text(tally, 0).view(), second + "0: ");
}

struct instant {
  reading t;
  std::int64_t seed;
};

// With max seconds, 2^63 - 1, the product wraps to -1'000'000'000, and adding 999'999'999 gives
// -1. With min, -2^63, it is a multiple of 2^64 and leaves only the nanoseconds.
TEST(seed, is_the_reading_in_nanoseconds_wrapping_at_the_extremes) {
  constexpr auto max = std::numeric_limits<std::int64_t>::max();
  constexpr auto min = std::numeric_limits<std::int64_t>::min();
  const std::vector<instant> cases = {
      {{0, 0}, 0},                                   // 1970-01-01 00:00:00 UTC
      {{0, 999'999'999}, 999'999'999},
      {{1'798'761'600, 123'456'789}, 1'798'761'600'123'456'789},  // 2027
      {{-1, 999'999'999}, -1},                       // a nanosecond before 1970
      {{-1, 0}, -1'000'000'000},
      {{9'223'372'036, 854'775'807}, max},           // the last that fits
      {{9'223'372'036, 854'775'808}, min},           // the first that wraps
      {{max, 999'999'999}, -1},
      {{min, 0}, 0},
      {{min, 7}, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(seed(c.t), c.seed) << c.t.s << " s " << c.t.n << " ns";
  static_assert(seed({max, 999'999'999}) == -1);  // no overflow, or this would not compile
}

}  // namespace
}  // namespace dc::test
