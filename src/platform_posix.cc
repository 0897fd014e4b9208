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
  auto fd = static_cast<int>(out_);
  write_all(t, [fd](std::string_view s) -> std::size_t {
    ssize_t w;
    do w = ::write(fd, s.data(), s.size());
    while (w < 0 && errno == EINTR);
    return w > 0 ? static_cast<std::size_t>(w) : 0;
  });
}

reading os::now() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return {static_cast<std::int64_t>(t.tv_sec), static_cast<std::int32_t>(t.tv_nsec)};
}

}  // namespace dc
