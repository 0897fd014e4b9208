// The parts of the Windows platform that need no Windows, kept apart so that
// the unit tests check them on every system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "draw.h"

namespace dc {

// A FILETIME, 100 ns ticks since 1601-01-01 00:00:00 UTC, as a reading.
// 1601 and 1970 are a whole number of seconds apart, so seconds counted from
// 1601 and rounded down stay rounded down when moved to 1970, either side.
constexpr reading from_filetime(std::uint64_t t) {
  constexpr std::uint64_t second = 10'000'000;  // ticks
  constexpr std::int64_t gap = 11'644'473'600;  // seconds from 1601 to 1970
  return {static_cast<std::int64_t>(t / second) - gap,
          static_cast<std::int32_t>(t % second * 100)};
}

// Hands all of t to `put`, which writes a leading part of what it is given
// and returns how many units that was, 0 when it wrote none or failed. A
// short count is followed by the rest. A write that took nothing is not made
// again: Windows has no interrupted write to retry, and a full non-blocking
// pipe would only spin.
template <class unit, class writer>
void write_all(std::basic_string_view<unit> t, writer put) {
  while (!t.empty()) {
    std::size_t n = put(t);
    if (n == 0 || n > t.size()) return;
    t.remove_prefix(n);
  }
}

}  // namespace dc
