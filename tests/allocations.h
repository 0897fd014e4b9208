#pragma once

namespace dc::test {

// How many times operator new has run in this test binary.
long allocations();

}  // namespace dc::test
