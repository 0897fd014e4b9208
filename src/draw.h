// The draw and the count: everything a run does, apart from the operating
// system, which it reaches only through a platform (see `platform` below).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dc {

// The four texts of a run, as UTF-8 bytes.
inline constexpr std::string_view caption = "Числа: ";
inline constexpr std::string_view number = "%d   ";
inline constexpr std::string_view line = "\n";
inline constexpr std::string_view tally = "Кол-во %d: ";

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

// The text of one formatted print: `fmt` with its one "%d" replaced by `v`
// in decimal. Built on the stack, so that a print is one write of one text.
class text {
 public:
  static constexpr std::size_t room = 32;

  text(std::string_view fmt, std::int32_t v);
  std::string_view view() const { return {b_.data(), n_}; }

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

// Ten digits and a sign are the most a value adds to its format.
static_assert(number.size() + 9 <= text::room);
static_assert(tally.size() + 9 <= text::room);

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
