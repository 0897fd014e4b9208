#include <cerrno>
#include <csignal>
#include <ctime>
#include <unistd.h>

#include "platform.h"

namespace dc {

// A reader that has gone or a file-size limit reached must come back as a
// failed write, not as a signal that ends the run.
os::os() : out_(STDOUT_FILENO) {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void os::print(std::string_view t) {
  const char* p = t.data();
  std::size_t n = t.size();
  while (n > 0) {
    ssize_t w = ::write(static_cast<int>(out_), p, n);
    if (w > 0) {
      p += w;
      n -= static_cast<std::size_t>(w);
    } else if (w < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

reading os::now() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return {static_cast<std::int64_t>(t.tv_sec), static_cast<std::int32_t>(t.tv_nsec)};
}

}  // namespace dc
