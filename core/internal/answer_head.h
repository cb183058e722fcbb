// What an exchange reads from the head of each answer (interim, redirect or final), line by line
// as curl hands the lines over, as RFC 9112 reads a head: the status line, the header fields (the
// Location, Content-Length and Content-Encoding values among them), and why the head cannot be
// read, if it cannot. Every head that curl would read otherwise than the standard is refused, so
// the two never disagree. The status code is curl's own reading of the status line, which a
// well-formed line gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/http/http_status_error.h"

namespace qz::core_internal {

// What curl's head reader says, as our own text, of a folded line with no field before it.
inline constexpr std::string_view kFoldWithoutField =
    "The answer's head has a folded line that continues no field";

// The code of a status line that is "HTTP/<digit>.<digit>", one blank or more and three digits,
// followed by a blank or the line end; nothing for any other line (such as "http/1.1 500" or
// "HTTP/1.1 2000", which curl reads as 200 or refuses).
std::optional<int> StatusCode(std::string_view line);

// The reason phrase of a status line ("HTTP/1.1 404 Not Found" gives "Not Found"), read as RFC
// 9112 allows: any run of blanks between version, code and phrase; "" when there is none.
std::string_view ReasonPhrase(std::string_view status_line);

class AnswerHead {
 public:
  // One line of the head, line end included. The first line is the status line; a line that
  // starts with a blank continues the field before it (obsolete line folding); the empty line
  // completes the head. An interim answer (1xx but 101) is forgotten once its head ends, and
  // the line after it is the next answer's status line; lines after the final head (trailers)
  // are not read.
  void Line(std::string_view line);

  // Whether the next line is an answer's status line.
  bool ExpectsStatusLine() const { return expects_status_line_; }
  // Why the current answer's status line is refused, naming it; "" when it was read. Nothing
  // after a refused status line is read.
  const std::string& StatusLineFault() const { return status_line_fault_; }
  // Whether the empty line that ends the final answer's head has come.
  bool Complete() const { return complete_; }
  // The reason phrase, its control characters escaped (rtl::EscapeControls).
  const std::string& Reason() const { return reason_; }
  // The fields of the head read so far, as they came (names as written, values trimmed, folded
  // lines joined).
  const HttpHeaderFields& Fields() const { return fields_; }
  // The Location of the head, trimmed; "" when there is none.
  const std::string& Location() const { return location_; }
  // The first content coding of the answer that the client does not decode (it asks for gzip and
  // deflate); "" when there is none.
  std::string UndecodableEncoding() const;
  // The Content-Encoding values of the head, joined by commas; "" when there are none.
  const std::string& Encodings() const { return encodings_; }
  // The first transfer coding of the answer other than chunked, which alone the client takes;
  // "" when there is none.
  std::string UnaskedTransferCoding() const;
  // Whether the head announces that no body follows: "Content-Length: 0" without a
  // Transfer-Encoding.
  bool AnnouncesNoBody() const { return content_length_ == "0" && !transfer_coded_; }
  // Whether a body ends only with the connection: neither a Content-Length nor a
  // Transfer-Encoding frames it.
  bool FramedByClose() const { return !content_length_ && !transfer_coded_; }
  // Why the answer is refused, once the head is complete: a field that is one value
  // (Content-Length, and Location in a redirect) given with two different ones, a Content-Length
  // too large for a length, a field that curl reads itself (Content-Length, Content-Encoding,
  // Transfer-Encoding) folded over lines, a folded line that continues no field, or a blank
  // before a field's colon or a control character in its name, each of which curl would read
  // otherwise than the standard does. "" when the head is sound.
  const std::string& Fault() const { return fault_; }

 private:
  void StatusLine(std::string_view line);
  void EndHead();
  void EndField();
  void Refuse(std::string fault);

  bool expects_status_line_ = true;
  std::string status_line_fault_;
  int status_ = 0;
  bool complete_ = false;
  std::string reason_;
  std::string field_name_;  // the field whose lines are being read; "" when there is none
  std::string field_value_;
  bool field_folded_ = false;  // a folded line added to its value
  HttpHeaderFields fields_;
  std::string location_;
  bool has_location_ = false;
  bool locations_differ_ = false;
  std::string encodings_;         // the Content-Encoding values, joined by commas
  std::string transfer_codings_;  // the Transfer-Encoding values, likewise
  std::optional<std::string> content_length_;
  bool transfer_coded_ = false;
  std::string fault_;
};

}  // namespace qz::core_internal
