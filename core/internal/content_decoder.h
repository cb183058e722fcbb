// The content codings of an answer's body (gzip, deflate and identity, which the client asks
// for) undone with zlib, and whether the body is whole: a coded body is whole only when each of
// its streams reached its end and its checks held (RFC 1952: the CRC-32 and size of every gzip
// member; RFC 1950: the Adler-32 of a zlib stream). libcurl's own decoding takes a stream that
// stops short for a whole one, so the exchange decodes here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qz::core_internal {

class ContentDecoder {
 public:
  // Receives decoded bytes, in pieces; may throw, which leaves Feed.
  using Sink = std::function<void(std::string_view)>;

  // Undoes the codings of a Content-Encoding list as given ("gzip", "x-gzip", "deflate",
  // "identity", comma-separated, in the order they were applied; "" for none). Codings of other
  // names are passed through: the caller refuses them before a body comes.
  explicit ContentDecoder(std::string_view encodings);
  ~ContentDecoder();
  ContentDecoder(const ContentDecoder&) = delete;
  ContentDecoder& operator=(const ContentDecoder&) = delete;

  // Decodes the next bytes of the body into `sink`. Returns "" or, once and for good, why the
  // body cannot be decoded, naming the coding ("The answer's gzip body is damaged (incorrect
  // data check)", "... has bytes after its end").
  std::string Feed(std::string_view bytes, const Sink& sink);
  // After the body's last byte: "" when it is whole, else why not ("The answer's gzip body was
  // cut before its end", "... is empty").
  std::string Finish() const;

 private:
  class Stage;
  std::string FeedFrom(std::size_t stage, std::string_view bytes, const Sink& sink);

  std::vector<std::unique_ptr<Stage>> stages_;  // in the order they are undone
  std::string fault_;
};

}  // namespace qz::core_internal
