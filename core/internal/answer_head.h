// What an exchange reads from the head of each answer (interim, redirect or final), line by line
// as curl hands the lines over, as RFC 9112 reads a head: the reason phrase of the status line, the
// Location, the Content-Length and Content-Encoding values, and why the head cannot be read, if
// it cannot. The status code is curl's own reading of the status line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz::core_internal {

// Whether `line` is a status line: it starts with the HTTP name and "/", in any letter case, as
// curl reads it.
bool IsStatusLine(std::string_view line);

// The reason phrase of a status line ("HTTP/1.1 404 Not Found" gives "Not Found"), read as RFC
// 9112 allows: any run of blanks between version, code and phrase; "" when there is none.
std::string_view ReasonPhrase(std::string_view status_line);

class AnswerHead {
 public:
  // One line of the head, line end included. A status line starts a new answer and forgets the
  // one before; a line that starts with a blank continues the field before it (obsolete line
  // folding); the empty line completes the head, and lines after it (trailers) are not read.
  void Line(std::string_view line);

  // Whether the empty line that ends the current answer's head has come.
  bool Complete() const { return complete_; }
  // The reason phrase, its control characters escaped (rtl::EscapeControls).
  const std::string& Reason() const { return reason_; }
  // The Location of the head, trimmed; "" when there is none.
  const std::string& Location() const { return location_; }
  // The first content coding of the answer that the client does not decode (it asks for gzip and
  // deflate); "" when there is none.
  std::string UndecodableEncoding() const;
  // Whether the head announces that no body follows: "Content-Length: 0" without a
  // Transfer-Encoding.
  bool AnnouncesNoBody() const { return content_length_ == "0" && !transfer_coded_; }
  // Why the answer is refused, once the head is complete: a field that is one value (Location,
  // Content-Length) given with two different ones, or a field that curl reads itself
  // (Content-Length, Content-Encoding, Transfer-Encoding) folded over lines, which curl would read
  // otherwise than the standard does. "" when the head is sound.
  const std::string& Fault() const { return fault_; }

 private:
  void EndField();
  void Refuse(std::string fault);

  bool complete_ = false;
  std::string reason_;
  std::string field_name_;  // the field whose lines are being read; "" when there is none
  std::string field_value_;
  bool field_folded_ = false;  // a folded line added to its value
  std::string location_;
  bool has_location_ = false;
  std::string encodings_;  // the Content-Encoding values, joined by commas
  std::optional<std::string> content_length_;
  bool transfer_coded_ = false;
  std::string fault_;
};

}  // namespace qz::core_internal
