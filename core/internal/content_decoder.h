// The content codings of an answer's body (gzip, deflate and identity, which the client asks
// for) undone with zlib, and whether the body is whole: a coded body is whole only when each of
// its streams reached its end and its checks held (RFC 1952: the CRC-32 and size of every gzip
// member; RFC 1950: the Adler-32 of a zlib stream). libcurl's own decoding takes a stream that
// stops short for a whole one, so the exchange decodes here. The codings are undone one after the
// other in a loop, each with a buffer of its own on the heap, so the stack a body takes does not
// grow with the codings it names, and at most kMaxCodings are undone.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qz::core_internal {

class ContentDecoder {
 public:
  // The most codings one body may stack, as libcurl allows; the services send one.
  static constexpr std::size_t kMaxCodings = 5;
  // The most bytes one coding gives in one step.
  static constexpr std::size_t kStepBytes = 16384;

  // Receives decoded bytes, in pieces of at most kStepBytes; may throw, which leaves Feed.
  using Sink = std::function<void(std::string_view)>;
  // Called before each step of decoding; may throw, which leaves Feed: a small body may decode
  // to much, and the caller's limits (time, size) hold in between.
  using Pace = std::function<void()>;

  // Why a Content-Encoding list cannot be undone for stacking too many codings ("The answer
  // stacks 500 content codings, more than 5"); "" when it stacks at most kMaxCodings.
  static std::string StackFault(std::string_view encodings);

  // Undoes the codings of a Content-Encoding list as given ("gzip", "x-gzip", "deflate",
  // "identity", comma-separated, in the order they were applied; "" for none). Codings of other
  // names are passed through: the caller refuses them before a body comes. A list that stacks
  // more than kMaxCodings codings undoes none: every Feed returns its StackFault.
  explicit ContentDecoder(std::string_view encodings);
  ~ContentDecoder();
  ContentDecoder(const ContentDecoder&) = delete;
  ContentDecoder& operator=(const ContentDecoder&) = delete;

  // Decodes the next bytes of the body into `sink`, calling `pace` (where given) before each
  // step. Returns "" or, once and for good, why the body cannot be decoded, naming the coding
  // ("The answer's gzip body is damaged (incorrect data check)", "... has bytes after its end").
  std::string Feed(std::string_view bytes, const Sink& sink, const Pace& pace = {});
  // After the body's last byte: "" when it is whole, else why not ("The answer's gzip body was
  // cut before its end", "... is empty").
  std::string Finish() const;

 private:
  class Stage;

  std::vector<std::unique_ptr<Stage>> stages_;  // in the order they are undone
  std::string fault_;
};

}  // namespace qz::core_internal
