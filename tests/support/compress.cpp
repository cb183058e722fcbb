/*
 * Compresses a whole text with a single deflate call, into a buffer that deflateBound sizes in
 * advance, and throws when zlib reports a failure.
 */
#include "tests/support/compress.h"

#include <zlib.h>

#include <stdexcept>

namespace qz::testing {

std::string Compress(std::string_view text, bool gzip) {
  z_stream stream{};
  // Window bits of 15 give a 32 KiB window in the zlib wrapping; 16 more, so 31, select the gzip
  // wrapping.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("zlib cannot compress");
  }
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("zlib cannot compress");
  return out;
}

}  // namespace qz::testing
