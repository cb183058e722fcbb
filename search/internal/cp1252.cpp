#include "search/internal/cp1252.h"

#include <array>

namespace qz::search_internal {
namespace {

// Characters of the bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

std::u16string FromCp1252(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    auto u = static_cast<unsigned char>(b);
    char16_t c = u;
    if (u >= 0x80 && u <= 0x9F) c = kHigh[u - 0x80] != 0 ? kHigh[u - 0x80] : u;
    out.push_back(c);
  }
  return out;
}

}  // namespace qz::search_internal
