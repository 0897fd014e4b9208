// A platform that records what a run asks of it and draws from a script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw.h"

namespace dc::test {

struct fake {
  reading clock{};
  std::vector<std::int32_t> draws;  // what each draw gives, in order
  std::vector<std::string> log;     // every call, in order
  std::string out;                  // everything printed

  class script {
   public:
    explicit script(fake& f) : f_(f) {}
    script(const script&) = delete;
    script& operator=(const script&) = delete;

    std::int32_t draw(std::int32_t n) {
      f_.log.push_back("draw " + std::to_string(n));
      return f_.draws.at(at_++);
    }

   private:
    fake& f_;
    std::size_t at_ = 0;
  };

  void print(std::string_view t) {
    log.push_back("print " + std::string(t));
    out += t;
  }
  reading now() {
    log.push_back("now");
    return clock;
  }
  script make(std::int64_t s) {
    log.push_back("make " + std::to_string(s));
    return script(*this);
  }
};

static_assert(platform<fake>);

}  // namespace dc::test
