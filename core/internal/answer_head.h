// What an exchange reads from the head of each answer (interim, redirect or final), line by line
// as curl hands the lines over: the reason phrase of the status line, the Location and the
// Content-Encoding values. The status code is curl's own reading of the status line.
#pragma once

#include <string>
#include <string_view>

namespace qz::core_internal {

// The reason phrase of a status line ("HTTP/1.1 404 Not Found" gives "Not Found"), read as RFC
// 9112 allows: any run of blanks between version, code and phrase; "" when there is none.
std::string_view ReasonPhrase(std::string_view status_line);

class AnswerHead {
 public:
  // One line of the head, line end included. A status line ("HTTP/...") starts a new answer and
  // forgets the one before; the blank line completes the head.
  void Line(std::string_view line);

  // Whether the blank line that ends the current answer's head has come.
  bool Complete() const { return complete_; }
  const std::string& Reason() const { return reason_; }
  // The last Location of the head, trimmed; "" when there is none.
  const std::string& Location() const { return location_; }
  // The first content coding of the answer that the client does not decode (it asks for gzip and
  // deflate); "" when there is none.
  std::string UndecodableEncoding() const;
  // Whether the head announces that no body follows: "Content-Length: 0" without a
  // Transfer-Encoding.
  bool AnnouncesNoBody() const { return content_length_ == "0" && !transfer_coded_; }

 private:
  bool complete_ = false;
  std::string reason_;
  std::string location_;
  std::string encodings_;  // the Content-Encoding values, joined by commas
  std::string content_length_;
  bool transfer_coded_ = false;
};

}  // namespace qz::core_internal
