// Compressed bodies for loopback answers: gzip (RFC 1952) and zlib's deflate format (RFC 1950).
#pragma once

#include <string>
#include <string_view>

namespace qz::testing {

// `text` compressed as one gzip member (`gzip` true) or as a zlib stream.
std::string Compress(std::string_view text, bool gzip);

}  // namespace qz::testing
