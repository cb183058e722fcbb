#include "core/internal/multipart_boundary.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace qz::core_internal {

std::string NewMultipartBoundary() {
  // Every character is random (DESIGN, fault fixes), unlike a fixed prefix with 16 random bits.
  std::array<unsigned char, kMultipartBoundaryLength / 2> random{};
  if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) {
    throw std::runtime_error("No random bytes for a multipart boundary");
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string boundary;
  boundary.reserve(kMultipartBoundaryLength);
  for (unsigned char byte : random) {
    boundary += kHex[byte >> 4];
    boundary += kHex[byte & 15];
  }
  return boundary;
}

}  // namespace qz::core_internal
