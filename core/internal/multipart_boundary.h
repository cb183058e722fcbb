// Multipart boundaries: 40 upper-case hexadecimal digits from a cryptographic random source, so
// that uploaded content cannot collide with the framing by accident or on purpose.
#pragma once

#include <string>

namespace qz::core_internal {

inline constexpr std::size_t kMultipartBoundaryLength = 40;

std::string NewMultipartBoundary();

}  // namespace qz::core_internal
