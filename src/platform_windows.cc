// Standard output on Windows. A console is given UTF-16, so the captions show
// in Cyrillic whatever its code page; a file or pipe is given the UTF-8 bytes
// as they are, through WriteFile rather than the C runtime, whose text mode
// would put a carriage return before the line feed.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <array>

#include "platform.h"
#include "platform_windows.h"

namespace dc {
namespace {

HANDLE handle(std::uintptr_t h) { return reinterpret_cast<HANDLE>(h); }

// A console's text is converted in one piece on the stack.
static_assert(caption.size() <= text::room && line.size() <= text::room);

}  // namespace

// No handle at all, or one that is not a console, is written as a file: its
// failures are then as quiet as any other.
os::os() : out_(reinterpret_cast<std::uintptr_t>(GetStdHandle(STD_OUTPUT_HANDLE))) {
  DWORD mode = 0;
  console_ = GetConsoleMode(handle(out_), &mode) != 0;
}

void os::print(std::string_view t) {
  HANDLE h = handle(out_);
  if (!console_) {
    write_all(t, [h](std::string_view s) -> std::size_t {
      DWORD n = 0;
      return WriteFile(h, s.data(), static_cast<DWORD>(s.size()), &n, nullptr) ? n : 0;
    });
    return;
  }
  // UTF-8 never needs more UTF-16 units than it has bytes.
  std::array<wchar_t, text::room> w;
  int units = MultiByteToWideChar(CP_UTF8, 0, t.data(), static_cast<int>(t.size()), w.data(),
                                  static_cast<int>(w.size()));
  if (units <= 0) return;
  write_all(std::wstring_view(w.data(), static_cast<std::size_t>(units)),
            [h](std::wstring_view s) -> std::size_t {
              DWORD n = 0;
              return WriteConsoleW(h, s.data(), static_cast<DWORD>(s.size()), &n, nullptr) ? n : 0;
            });
}

reading os::now() {
  FILETIME f{};
  GetSystemTimePreciseAsFileTime(&f);
  return from_filetime(std::uint64_t{f.dwHighDateTime} << 32 | f.dwLowDateTime);
}

}  // namespace dc
