// The draw and the count: everything a run does, apart from the operating
// system, which it reaches only through a platform (see `platform` below).
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dc {

// A format with one "%d": the text before it and the text after it, split
// when the program is compiled, so that a format without exactly one
// placeholder does not compile.
struct format {
  std::string_view head;
  std::string_view tail;

  consteval format(const char* f) {
    std::string_view s = f;
    auto at = s.find("%d");
    if (at == s.npos || s.find("%d", at + 2) != s.npos) throw "a format holds one %d";
    head = s.substr(0, at);
    tail = s.substr(at + 2);
  }
};

// The four texts of a run, as UTF-8 bytes.
inline constexpr std::string_view caption = "Числа: ";
inline constexpr format number = "%d   ";
inline constexpr std::string_view line = "\n";
inline constexpr format tally = "Кол-во %d: ";

// One wall-clock reading: whole seconds since 1970-01-01 00:00:00 UTC,
// rounded down, and the nanoseconds within that second.
struct reading {
  std::int64_t s;
  std::int32_t n;
};

// The reading in nanoseconds. Readings too far from 1970 wrap around as in
// two's complement; the arithmetic is unsigned so that the wrap is defined.
constexpr std::int64_t seed(reading t) {
  auto s = static_cast<std::uint64_t>(t.s);
  auto n = static_cast<std::uint64_t>(std::int64_t{t.n});
  return static_cast<std::int64_t>(s * 1'000'000'000u + n);
}

// How many of the values have a divisor between 2 and one less than
// themselves, by plain trial division: each value is tried with k = 2, 3, ...
// while k is less than it, and its first divisor counts it once.
int count(const std::array<std::int32_t, 10>& a);

// The text of one formatted print: the format with `v` in decimal in place
// of its "%d". Built on the stack, so that a print is one write of one text.
class text {
 public:
  static constexpr std::size_t room = 32;

  text(format f, std::int32_t v) {
    char* o = std::copy(f.head.begin(), f.head.end(), b_.data());
    o = std::to_chars(o, o + digits, v).ptr;
    o = std::copy(f.tail.begin(), f.tail.end(), o);
    n_ = static_cast<std::size_t>(o - b_.data());
  }
  std::string_view view() const { return {b_.data(), n_}; }

  // Whether a format leaves room for any value: ten digits and a sign.
  static constexpr std::size_t digits = 11;
  static constexpr bool fits(format f) { return f.head.size() + digits + f.tail.size() <= room; }

 private:
  std::array<char, room> b_;
  std::size_t n_ = 0;
};

// What a run needs of the world: `print` hands one text to standard output
// in one write, `now` reads the wall clock, `make` creates a generator from a
// seed, and the generator's `draw(n)` gives a value from 0 to n - 1.
template <class p>
concept platform = requires(p& os, std::string_view t, std::int64_t s) {
  os.print(t);
  { os.now() } -> std::same_as<reading>;
  { os.make(s).draw(std::int32_t{99}) } -> std::same_as<std::int32_t>;
};

static_assert(text::fits(number) && text::fits(tally));

// One run: the caption, ten numbers drawn and printed one by one, the line
// feed, and how many of the ten have no divisor.
template <platform p>
void run(p& os) {
  os.print(caption);
  auto r = os.make(seed(os.now()));
  std::array<std::int32_t, 10> a{};
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = r.draw(99) + 1;
    os.print(text(number, a[i]).view());
  }
  os.print(line);
  os.print(text(tally, 10 - count(a)).view());
}

}  // namespace dc
