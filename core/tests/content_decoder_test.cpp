// The decoder of content codings, fed as curl hands a body over: in pieces of any size, down to
// single bytes, which may split a gzip member's magic or a zlib header.
#include "core/internal/content_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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
      // Only gzip members follow one another: one byte that could open one is still too many.
      {"the first byte of a gzip member after a deflate stream", "deflate", zlib + "\x1f", text,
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

// `text` coded `times` times with gzip, and the Content-Encoding that says so.
std::pair<std::string, std::string> GzipTimes(std::string text, std::size_t times) {
  std::string encodings;
  for (std::size_t i = 0; i < times; ++i) {
    text = Compress(text, true);
    encodings += i == 0 ? "gzip" : ", gzip";
  }
  return {text, encodings};
}

// Up to five codings stack; more are refused by number before any byte is undone, however few
// bytes come, so neither stack nor time grow with the codings a peer lists.
TEST(ContentDecoderTest, StacksAtMostFiveCodings) {
  const std::string text = "stacked";
  for (const std::size_t times : {std::size_t{1}, std::size_t{5}}) {
    SCOPED_TRACE(times);
    const auto [body, encodings] = GzipTimes(text, times);
    const Decoded decoded = DecodeInPieces(encodings, body, 3);
    EXPECT_EQ(decoded.fault, "");
    EXPECT_EQ(decoded.text, text);
  }
  for (const std::size_t times : {std::size_t{6}, std::size_t{500}}) {
    SCOPED_TRACE(times);
    const std::string refused =
        "The answer stacks " + std::to_string(times) + " content codings, more than 5";
    const auto [body, encodings] = GzipTimes(text, times);
    EXPECT_EQ(ContentDecoder::StackFault(encodings), refused);
    const Decoded decoded = DecodeInPieces(encodings, body, 1 << 20);
    EXPECT_EQ(decoded.fault, refused);
    EXPECT_EQ(decoded.text, "");
  }
  // Empty places in the list are no codings; identity is one.
  EXPECT_EQ(ContentDecoder::StackFault("gzip,,gzip, ,gzip,gzip,gzip"), "");
  EXPECT_EQ(ContentDecoder::StackFault("identity,gzip,gzip,gzip,gzip,gzip"),
            "The answer stacks 6 content codings, more than 5");
}

// The pace is called between steps of at most ContentDecoder::kStepBytes each, however much one
// piece of a stacked body decodes to, and what it throws ends the decoding there.
TEST(ContentDecoderTest, APaceHoldsBetweenSteps) {
  const std::string text(std::size_t{8} << 20, 'z');
  const auto [body, encodings] = GzipTimes(text, 3);
  ContentDecoder decoder(encodings);
  std::size_t decoded = 0;
  std::size_t paces = 0;
  struct Stop {};
  EXPECT_THROW(decoder.Feed(
                   body,
                   [&](std::string_view bytes) {
                     EXPECT_LE(bytes.size(), ContentDecoder::kStepBytes);
                     decoded += bytes.size();
                   },
                   [&] {
                     if (++paces == 100) throw Stop();
                   }),
               Stop);
  EXPECT_LE(decoded, 100 * ContentDecoder::kStepBytes);
  EXPECT_EQ(decoder.Feed("more", [](std::string_view) {}),
            "The answer's body was not decoded to its end");
}

}  // namespace
}  // namespace qz::core_internal
