/*
 * Counts composites by trial division; values below 4 find no divisor and add nothing.
 */
#include "draw.h"

namespace dc {

int count(const std::array<std::int32_t, 10>& a) {
  int count = 0;
  for (std::size_t j = 0; j < a.size(); ++j) {
    for (std::int32_t k = 2; k < a[j]; ++k) {
      if (a[j] % k == 0) {
        ++count;
        break;
      }
    }
  }
  return count;
}

}  // namespace dc
