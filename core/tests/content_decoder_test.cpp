// The decoder of content codings, fed as curl hands a body over: in pieces of any size, down to
// single bytes, which may split a gzip member's magic or a zlib header.
#include "core/internal/content_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/compress.h"

namespace qz::core_internal {
namespace {

using testing::Compress;

struct Decoded {
  std::string text;
  std::string fault;  // of the first piece that failed, else of Finish
};

Decoded DecodeInPieces(std::string_view encodings, std::string_view body, std::size_t piece) {
  ContentDecoder decoder(encodings);
  Decoded decoded;
  for (std::size_t at = 0; at < body.size() && decoded.fault.empty(); at += piece) {
    decoded.fault = decoder.Feed(body.substr(at, piece),
                                 [&](std::string_view bytes) { decoded.text.append(bytes); });
  }
  if (decoded.fault.empty()) decoded.fault = decoder.Finish();
  return decoded;
}

TEST(ContentDecoderTest, DecodesWhateverThePieces) {
  const std::string text(5000, 'a');
  const std::string members = Compress("first ", true) + Compress(text, true);
  const std::string zlib = Compress(text, false);
  struct Row {
    const char* what;
    const char* encodings;
    std::string body;
    std::string text;
    std::string fault;
  };
  const Row kRows[] = {
      {"two gzip members", "gzip", members, "first " + text, ""},
      {"zlib", "deflate", zlib, text, ""},
      {"raw deflate", "Deflate", zlib.substr(2, zlib.size() - 6), text, ""},
      {"gzip over deflate", "deflate, x-gzip", Compress(zlib, true), text, ""},
      {"identity", "identity", "as is", "as is", ""},
      {"no coding, no body", "", "", "", ""},
      {"one byte after a member", "gzip", Compress(text, true) + "x", text,
       "The answer's gzip body has bytes after its end"},
      {"the first byte of a member more", "gzip", Compress(text, true) + "\x1f", text,
       "The answer's gzip body was cut before its end"},
      {"bytes after a deflate stream", "deflate", zlib + "\x1f\x8b", text,
       "The answer's deflate body has bytes after its end"},
  };
  for (const Row& row : kRows) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      SCOPED_TRACE(std::string(row.what) + " in pieces of " + std::to_string(piece));
      const Decoded decoded = DecodeInPieces(row.encodings, row.body, piece);
      EXPECT_EQ(decoded.fault, row.fault);
      EXPECT_EQ(decoded.text, row.text);
    }
  }
}

}  // namespace
}  // namespace qz::core_internal
