// How a fuzz target reports a broken property: it names the check and aborts, which both libFuzzer
// and the replay main take as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#define QZ_FUZZ_CHECK(condition)                                                              \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)

namespace qz::fuzz {

// The input as text (bytes unchanged).
inline std::string_view AsText(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace qz::fuzz
