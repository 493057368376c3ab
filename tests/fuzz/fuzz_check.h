#pragma once

#include <cstdio>
#include <cstdlib>

// Ends the run when a property does not hold: libFuzzer then keeps the input that broke it, and a
// replay names the file.
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "Property does not hold: %s\n", property);
  std::abort();
}
