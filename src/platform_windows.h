// The Windows clock conversion, which needs no Windows, kept apart so that
// the unit tests check it on every system.
#pragma once

#include <cstdint>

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

}  // namespace dc
