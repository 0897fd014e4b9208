#include "draw.h"

#include <algorithm>
#include <charconv>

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

text::text(std::string_view fmt, std::int32_t v) {
  // A format too long for the room keeps what fits, never more.
  auto at = std::min(fmt.find("%d"), fmt.size());
  auto head = fmt.substr(0, at);
  auto tail = fmt.substr(std::min(at + 2, fmt.size()));
  char* end = b_.data() + b_.size();
  char* o = std::copy_n(head.data(), std::min(head.size(), b_.size()), b_.data());
  if (at < fmt.size()) o = std::to_chars(o, end, v).ptr;
  o = std::copy_n(tail.data(), std::min(tail.size(), static_cast<std::size_t>(end - o)), o);
  n_ = static_cast<std::size_t>(o - b_.data());
}

}  // namespace dc
