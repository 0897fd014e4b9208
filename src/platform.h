// The operating system's side of a run. platform_posix.cc and
// platform_windows.cc each define it; the build picks the one to compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "draw.h"
#include "generator.h"

namespace dc {

class os {
 public:
  // Settles, once, how standard output is written, and keeps a failed write
  // from ending the process.
  os();
  os(const os&) = delete;
  os& operator=(const os&) = delete;

  // Hands the text to standard output: one write when the system takes it
  // whole, the rest written again after a short count, and whatever a failed
  // write leaves is dropped without a word.
  void print(std::string_view t);

  reading now();

  generator make(std::int64_t s) { return generator(s); }

 private:
  std::uintptr_t out_;  // standard output: a file descriptor or a HANDLE
  bool console_ = false;  // a console takes wide characters (Windows only)
};

// Hands all of t to `put`, which writes a leading part of what it is given
// and returns how many units that was, 0 when it wrote none or failed. A
// short count is followed by the rest; a write that took nothing ends the
// text, since making it again would only spin on a full non-blocking pipe.
// A `put` whose write can be interrupted makes it again itself.
template <class unit, class writer>
void write_all(std::basic_string_view<unit> t, writer put) {
  while (!t.empty()) {
    std::size_t n = put(t);
    if (n == 0 || n > t.size()) return;
    t.remove_prefix(n);
  }
}

}  // namespace dc
