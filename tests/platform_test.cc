// The platforms' write loop and the Windows clock conversion, checked on
// every system.
#include "platform.h"
#include "platform_windows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dc::test {
namespace {

struct moment {
  std::uint64_t filetime;
  reading want;
  const char* what;
};

TEST(from_filetime, counts_whole_seconds_from_1970_rounded_down_either_side) {
  // 11'644'473'600 seconds of 10'000'000 ticks each.
  const std::uint64_t epoch = 116'444'736'000'000'000;  // 1970-01-01 00:00:00 UTC
  // A tick before 1970 divides into 11'644'473'599 seconds and 9'999'999 ticks, hence second -1
  // and 999'999'900 ns.
  const std::vector<moment> cases = {
      {epoch, {0, 0}, "1970"},
      {epoch + 1, {0, 100}, "a tick after 1970"},
      {epoch - 1, {-1, 999'999'900}, "a tick before 1970"},
      {epoch - 10'000'000, {-1, 0}, "a second before 1970"},
      {epoch - 10'000'001, {-2, 999'999'900}, "a tick more"},
      {0, {-11'644'473'600, 0}, "1601-01-01, the first FILETIME"},
      {116'302'906'600'000'005, {-14'182'940, 500}, "1969-07-20 20:17:40.0000005"},
      {134'432'352'001'234'567, {1'798'761'600, 123'456'700}, "2027-01-01 00:00:00.1234567"},
      {18'446'744'073'709'551'615u, {1'833'029'933'770, 955'161'500}, "the last FILETIME"},
  };
  for (const auto& c : cases) {
    auto got = from_filetime(c.filetime);
    EXPECT_EQ(got.s, c.want.s) << c.what;
    EXPECT_EQ(got.n, c.want.n) << c.what;
  }
}

// A writer that takes, on each call, the count its script gives.
struct sink {
  std::vector<std::size_t> counts;
  std::vector<std::string> given;

  // The lambda holds a pointer to this sink, so write_all can take it by value and the record
  // still lands here; the sink must outlive it.
  auto writer() {
    return [this](std::string_view s) {
      given.emplace_back(s);
      // The text was recorded just above, so size less one is this call's index; a call beyond the
      // script throws.
      return counts.at(given.size() - 1);
    };
  }
};

struct script {
  std::vector<std::size_t> counts;
  std::vector<std::string> given;
  const char* what;
};

// The count of 11 for ten characters must end the loop, since removing a prefix longer than the
// view is undefined.
TEST(write_all, continues_a_short_count_and_stops_at_nothing_written) {
  const std::vector<script> cases = {
      {{10}, {"abcdefghij"}, "taken whole"},
      {{4, 6}, {"abcdefghij", "efghij"}, "taken short, then the rest"},
      {{4, 4, 2}, {"abcdefghij", "efghij", "ij"}, "taken a piece at a time"},
      {{4, 0}, {"abcdefghij", "efghij"}, "the rest refused"},
      {{0}, {"abcdefghij"}, "refused from the start"},
      {{11}, {"abcdefghij"}, "a count beyond the text"},
  };
  for (const auto& c : cases) {
    sink s{c.counts, {}};
    write_all(std::string_view("abcdefghij"), s.writer());
    EXPECT_EQ(s.given, c.given) << c.what;
  }
  // With no counts scripted, even one call would throw, so an empty text must return before
  // reaching the writer.
  sink none{{}, {}};
  write_all(std::string_view(), none.writer());
  EXPECT_TRUE(none.given.empty());
}

}  // namespace
}  // namespace dc::test
