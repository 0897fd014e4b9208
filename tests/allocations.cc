// Every allocation in the test binary is counted, so that a test can show
// that some code makes none. Kept in a file of its own so that the compiler
// never sees new and free meet.
#include "allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> made{0};
}

void* operator new(std::size_t n) {
  ++made;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long dc::test::allocations() { return made.load(); }
