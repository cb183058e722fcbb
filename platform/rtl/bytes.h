// The platform's byte array: answer bodies, encoded request bodies, UTF-8 text as bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace qz::rtl {

using Bytes = std::vector<std::uint8_t>;

}  // namespace qz::rtl
