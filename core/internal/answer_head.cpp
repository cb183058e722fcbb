#include "core/internal/answer_head.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/ascii_text.h"
#include "platform/rtl/escaped_controls.h"

namespace qz::core_internal {
namespace {

constexpr std::string_view kBlanks = " \t";
// The codings libcurl decodes for us; an answer in any other is refused.
constexpr std::string_view kDecodableEncodings[] = {"gzip", "x-gzip", "deflate", "identity"};

}  // namespace

bool IsStatusLine(std::string_view line) { return rtl::StartsWithText(line, "HTTP/"); }

std::string_view ReasonPhrase(std::string_view status_line) {
  const std::string_view line = rtl::TrimBlanks(status_line);
  std::size_t at = line.find_first_of(kBlanks);                                // after the version
  if (at != std::string_view::npos) at = line.find_first_not_of(kBlanks, at);  // the code
  if (at != std::string_view::npos) at = line.find_first_of(kBlanks, at);      // after it
  return at == std::string_view::npos ? std::string_view() : rtl::TrimBlanks(line.substr(at));
}

void AnswerHead::Line(std::string_view line) {
  if (IsStatusLine(line)) {
    *this = AnswerHead();
    reason_ = rtl::EscapeControls(ReasonPhrase(line));
    return;
  }
  if (complete_) return;
  // As curl does, a line that starts with its end ends the head.
  if (line.empty() || line.front() == '\r' || line.front() == '\n') {
    EndField();
    complete_ = true;
    return;
  }
  if (line.front() == ' ' || line.front() == '\t') {
    const std::string_view more = rtl::TrimBlanks(line);
    if (field_name_.empty() || more.empty()) return;
    field_value_ += field_value_.empty() ? "" : " ";
    field_value_ += more;
    field_folded_ = true;
    return;
  }
  EndField();
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  field_name_ = std::string(rtl::TrimBlanks(line.substr(0, colon)));
  field_value_ = std::string(rtl::TrimBlanks(line.substr(colon + 1)));
}

void AnswerHead::EndField() {
  const std::string name = std::move(field_name_);
  const bool folded = field_folded_;
  field_name_.clear();
  field_folded_ = false;
  if (name.empty()) return;
  const std::string_view value = field_value_;
  const bool read_by_curl = rtl::SameText(name, "Content-Length") ||
                            rtl::SameText(name, "Content-Encoding") ||
                            rtl::SameText(name, "Transfer-Encoding");
  if (folded && read_by_curl) Refuse("The answer's " + name + " is folded over lines");
  if (rtl::SameText(name, "Location")) {
    if (has_location_ && value != location_) Refuse("The answer has two different Locations");
    location_ = std::string(value);
    has_location_ = true;
  } else if (rtl::SameText(name, "Content-Length")) {
    // A list of lengths ("5, 5") is one length given twice.
    std::string_view rest = value;
    do {
      const std::size_t comma = rest.find(',');
      const std::string_view length = rtl::TrimBlanks(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (!content_length_) {
        content_length_ = std::string(length);
      } else if (length != *content_length_) {
        Refuse("The answer has two different Content-Lengths");
      }
    } while (!rest.empty());
  } else if (rtl::SameText(name, "Transfer-Encoding")) {
    transfer_coded_ = true;
  } else if (rtl::SameText(name, "Content-Encoding")) {
    encodings_ += encodings_.empty() ? "" : ",";
    encodings_ += value;
  }
}

void AnswerHead::Refuse(std::string fault) {
  if (fault_.empty()) fault_ = std::move(fault);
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
