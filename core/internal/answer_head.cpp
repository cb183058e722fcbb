#include "core/internal/answer_head.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/ascii_text.h"

namespace qz::core_internal {
namespace {

constexpr std::string_view kBlanks = " \t";
// The codings libcurl decodes for us; an answer in any other is refused.
constexpr std::string_view kDecodableEncodings[] = {"gzip", "x-gzip", "deflate", "identity"};

}  // namespace

std::string_view ReasonPhrase(std::string_view status_line) {
  const std::string_view line = rtl::TrimBlanks(status_line);
  std::size_t at = line.find_first_of(kBlanks);                                // after the version
  if (at != std::string_view::npos) at = line.find_first_not_of(kBlanks, at);  // the code
  if (at != std::string_view::npos) at = line.find_first_of(kBlanks, at);      // after it
  return at == std::string_view::npos ? std::string_view() : rtl::TrimBlanks(line.substr(at));
}

void AnswerHead::Line(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    *this = AnswerHead();
    reason_ = std::string(ReasonPhrase(line));
    return;
  }
  line = rtl::TrimBlanks(line);
  if (line.empty()) {
    complete_ = true;
    return;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view name = rtl::TrimBlanks(line.substr(0, colon));
  const std::string_view value = rtl::TrimBlanks(line.substr(colon + 1));
  if (rtl::SameText(name, "Location")) location_ = std::string(value);
  if (rtl::SameText(name, "Content-Length")) content_length_ = std::string(value);
  if (rtl::SameText(name, "Transfer-Encoding")) transfer_coded_ = true;
  if (rtl::SameText(name, "Content-Encoding")) {
    encodings_ += encodings_.empty() ? "" : ",";
    encodings_ += value;
  }
}

std::string AnswerHead::UndecodableEncoding() const {
  std::string_view rest = encodings_;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view coding = rtl::TrimBlanks(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const bool decodable =
        coding.empty() ||
        std::any_of(std::begin(kDecodableEncodings), std::end(kDecodableEncodings),
                    [&](std::string_view known) { return rtl::SameText(coding, known); });
    if (!decodable) return std::string(coding);
  }
  return {};
}

}  // namespace qz::core_internal
