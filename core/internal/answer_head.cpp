#include "core/internal/answer_head.h"

#include <algorithm>
#include <iterator>

#include "core/internal/redirect_policy.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/escaped_controls.h"

namespace qz::core_internal {
namespace {

constexpr std::string_view kBlanks = " \t";
// The codings the exchange decodes (core/internal/content_decoder.h); an answer in any other is
// refused.
constexpr std::string_view kDecodableEncodings[] = {"gzip", "x-gzip", "deflate", "identity"};

// The transfer codings the client takes; libcurl would undo others (gzip, deflate) as it undoes
// content codings, taking a stream that stops short for a whole one.
constexpr std::string_view kTakenTransferCodings[] = {"chunked"};

// The first coding of a comma-separated list that is none of `known` (in any letter case); ""
// when every one is.
template <std::size_t N>
std::string FirstCodingBut(std::string_view codings, const std::string_view (&known)[N]) {
  while (!codings.empty()) {
    const std::size_t comma = codings.find(',');
    const std::string_view coding = rtl::TrimBlanks(codings.substr(0, comma));
    codings = comma == std::string_view::npos ? std::string_view() : codings.substr(comma + 1);
    const bool is_known =
        coding.empty() || std::any_of(std::begin(known), std::end(known),
                                      [&](std::string_view k) { return rtl::SameText(coding, k); });
    if (!is_known) return std::string(coding);
  }
  return {};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsControl(char c) { return (c >= 0 && c < ' ') || c == '\x7f'; }

// The line without its end (LF or CR LF).
std::string_view WithoutLineEnd(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// False for a length of digits beyond the largest that curl holds (2^63 - 1), which it would read
// as "until the close" (RFC 9112 section 6.3 makes such a length an unrecoverable error); curl
// refuses a length of other characters itself.
bool FitsLength(std::string_view length) {
  if (length.empty() || !std::all_of(length.begin(), length.end(), IsDigit)) return true;
  length.remove_prefix(std::min(length.find_first_not_of('0'), length.size()));
  constexpr std::string_view kLargest = "9223372036854775807";
  return length.size() < kLargest.size() ||
         (length.size() == kLargest.size() && length <= kLargest);
}

// Whether the head of an answer of this status is followed by another answer's (RFC 9110
// section 15.2); curl reads a 101 as final.
bool IsInterim(int status) { return status / 100 == 1 && status != 101; }

}  // namespace

std::optional<int> StatusCode(std::string_view line) {
  line = WithoutLineEnd(line);
  // The name is case-sensitive (RFC 9112 section 2.3); curl's reading of a line of another
  // spelling is no status.
  constexpr std::string_view kName = "HTTP/";
  if (!line.starts_with(kName)) return std::nullopt;
  line.remove_prefix(kName.size());
  if (line.size() < 4 || !IsDigit(line[0]) || line[1] != '.' || !IsDigit(line[2]) ||
      line[3] != ' ') {
    return std::nullopt;
  }
  line.remove_prefix(3);
  line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
  if (line.size() < 3 || !std::all_of(line.begin(), line.begin() + 3, IsDigit)) {
    return std::nullopt;
  }
  if (line.size() > 3 && !IsBlank(line[3])) return std::nullopt;
  return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

std::string_view ReasonPhrase(std::string_view status_line) {
  const std::string_view line = rtl::TrimBlanks(status_line);
  std::size_t at = line.find_first_of(kBlanks);                                // after the version
  if (at != std::string_view::npos) at = line.find_first_not_of(kBlanks, at);  // the code
  if (at != std::string_view::npos) at = line.find_first_of(kBlanks, at);      // after it
  return at == std::string_view::npos ? std::string_view() : rtl::TrimBlanks(line.substr(at));
}

void AnswerHead::Line(std::string_view line) {
  if (expects_status_line_) return StatusLine(line);
  if (complete_ || !status_line_fault_.empty()) return;
  // As curl does, a line that starts with its end ends the head.
  if (line.empty() || line.front() == '\r' || line.front() == '\n') return EndHead();
  if (IsBlank(line.front())) {
    if (field_name_.empty()) return Refuse(std::string(kFoldWithoutField));
    const std::string_view more = rtl::TrimBlanks(line);
    if (more.empty()) return;
    field_value_ += field_value_.empty() ? "" : " ";
    field_value_ += more;
    field_folded_ = true;
    return;
  }
  EndField();
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  // The name as written: curl knows a field only by the bytes before its colon, so trimming a
  // name the library reads would have it see a field that curl does not ("Content-Length\v: 0").
  // RFC 9112 section 5.1 allows neither blanks nor control characters there.
  const std::string_view name = line.substr(0, colon);
  if (!name.empty() && IsBlank(name.back())) {
    Refuse("The answer's field \"" + rtl::EscapeControls(name) + "\" has a blank before its colon");
  } else if (std::any_of(name.begin(), name.end(), IsControl)) {
    Refuse("The answer's field \"" + rtl::EscapeControls(name) +
           "\" has a control character in its name");
  }
  field_name_ = std::string(name);
  field_value_ = std::string(rtl::TrimBlanks(line.substr(colon + 1)));
}

void AnswerHead::StatusLine(std::string_view line) {
  expects_status_line_ = false;
  const std::optional<int> status = StatusCode(line);
  if (!status) {
    status_line_fault_ = "The answer's status line \"" + rtl::EscapeControls(WithoutLineEnd(line)) +
                         "\" is not of the form HTTP/n.n nnn";
    return;
  }
  status_ = *status;
  reason_ = rtl::EscapeControls(ReasonPhrase(line));
}

void AnswerHead::EndHead() {
  EndField();
  // The fields of an interim answer are not the final answer's, and nobody acts on them.
  if (IsInterim(status_)) {
    *this = AnswerHead();
    return;
  }
  // Only a redirect is followed to its Location.
  if (locations_differ_ && IsRedirectStatus(status_)) {
    Refuse("The answer has two different Locations");
  }
  complete_ = true;
}

void AnswerHead::EndField() {
  const std::string name = std::move(field_name_);
  const bool folded = field_folded_;
  field_name_.clear();
  field_folded_ = false;
  if (name.empty()) return;
  fields_.emplace_back(name, field_value_);
  const std::string_view value = field_value_;
  const bool read_by_curl = rtl::SameText(name, "Content-Length") ||
                            rtl::SameText(name, "Content-Encoding") ||
                            rtl::SameText(name, "Transfer-Encoding");
  if (folded && read_by_curl) Refuse("The answer's " + name + " is folded over lines");
  if (rtl::SameText(name, "Location")) {
    locations_differ_ = locations_differ_ || (has_location_ && value != location_);
    location_ = std::string(value);
    has_location_ = true;
  } else if (rtl::SameText(name, "Content-Length")) {
    // A list of lengths ("5, 5") is one length given twice.
    std::string_view rest = value;
    do {
      const std::size_t comma = rest.find(',');
      const std::string_view length = rtl::TrimBlanks(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (!FitsLength(length)) {
        Refuse("The answer's Content-Length " + std::string(length) + " is too large for a length");
      } else if (!content_length_) {
        content_length_ = std::string(length);
      } else if (length != *content_length_) {
        Refuse("The answer has two different Content-Lengths");
      }
    } while (!rest.empty());
  } else if (rtl::SameText(name, "Transfer-Encoding")) {
    transfer_coded_ = true;
    transfer_codings_ += transfer_codings_.empty() ? "" : ",";
    transfer_codings_ += value;
  } else if (rtl::SameText(name, "Content-Encoding")) {
    encodings_ += encodings_.empty() ? "" : ",";
    encodings_ += value;
  }
}

void AnswerHead::Refuse(std::string fault) {
  if (fault_.empty()) fault_ = std::move(fault);
}

std::string AnswerHead::UndecodableEncoding() const {
  return FirstCodingBut(encodings_, kDecodableEncodings);
}

std::string AnswerHead::UnaskedTransferCoding() const {
  return FirstCodingBut(transfer_codings_, kTakenTransferCodings);
}

}  // namespace qz::core_internal
