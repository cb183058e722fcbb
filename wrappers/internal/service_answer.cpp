/*
 * Builds the error for an accepted answer that is refused, and tells JSON answers by their content
 * type, both from what the sent request kept of its answer.
 */
#include "wrappers/internal/service_answer.h"

#include <cstddef>
#include <string>

#include "platform/rtl/ascii_text.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz::cloudwrap_internal {
namespace {

// As much of a refused answer's body as an error keeps of a rejected one.
constexpr std::size_t kKeptBodyBytes = 4096;

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

void RefuseAnswer(const TQZHttpRequest& sent, int status, std::string_view body) {
  const std::string type = sent.AnswerField("Content-Type");
  std::string info = "Not the service's answer: " +
                     (type.empty() ? std::string("no Content-Type") : "Content-Type " + type);
  // A 5000-byte body is cut to its first 4096 bytes, a shorter one is kept whole; an empty one
  // adds no line break.
  if (!body.empty()) info += "\r\n" + std::string(body.substr(0, kKeptBodyBytes));
  throw EQZHttpWrapperError(status, sent.AnswerStatusText(), std::move(info), sent.AnswerFields());
}

bool IsJsonAnswer(const TQZHttpRequest& sent) {
  const std::string type = sent.AnswerField("Content-Type");
  // "application/json ; charset=utf-8" is cut at the semicolon and loses the blank left at its
  // end. Without a semicolon find gives npos, which keeps the whole text. The views point into
  // `type`, so it has to be a named local.
  return rtl::SameText(TrimBlanks(std::string_view(type).substr(0, type.find(';'))),
                       "application/json");
}

}  // namespace qz::cloudwrap_internal
