/*
 * Turns a watched HTTP answer into display rows: three rows of facts, the kept text split into
 * lines, and a closing note when the text was kept only in part. A fault row can go in front of
 * the same rows.
 */
#include "design/apiexplorer/internal/answer_lines.h"

#include <string_view>

#include "design/apiexplorer/internal/error_lines.h"
#include "platform/rtl/escaped_controls.h"

namespace qz::apiexplorer_internal {
namespace {

// `text` without an incomplete UTF-8 sequence at its end, where the kept bytes cut one.
std::string_view WholeCharacters(std::string_view text) {
  // Steps back over at most three continuation bytes (10xxxxxx) to find the byte that should lead
  // the last character.
  std::size_t lead = text.size();
  while (lead > 0 && text.size() - lead < 4 &&
         (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) {
    --lead;
  }
  // There is no lead byte to judge by, as the text is empty or holds nothing but continuation
  // bytes, so it stays as it is.
  if (lead == 0) return text;
  const auto first = static_cast<unsigned char>(text[lead - 1]);
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  // For "a" followed by E2 82, the lead E2 asks for 3 bytes but 2 are there, so "a" is returned.
  return text.size() - (lead - 1) < length ? text.substr(0, lead - 1) : text;
}

}  // namespace

std::vector<std::string> AnswerLines(const core_internal::WatchedAnswer& answer) {
  std::vector<std::string> lines{
      answer.status_text,
      answer.content_type.empty() ? "No Content-Type"
                                  : "Content-Type: " + rtl::EscapeControls(answer.content_type),
      "Size: " + std::to_string(answer.size) + " bytes"};
  const bool cut = answer.start.size() < answer.size;
  AppendLines(cut ? WholeCharacters(answer.start) : answer.start, lines);
  if (cut) {
    // The count is that of the bytes kept, including any that WholeCharacters left out of the
    // rows.
    lines.push_back("... (the first " + std::to_string(answer.start.size()) + " of " +
                    std::to_string(answer.size) + " bytes)");
  }
  return lines;
}

std::vector<std::string> AnswerFaultLines(const core_internal::WatchedAnswer& answer) {
  std::vector<std::string> lines{answer.fault};
  const std::vector<std::string> as_it_came = AnswerLines(answer);
  lines.insert(lines.end(), as_it_came.begin(), as_it_came.end());
  return lines;
}

}  // namespace qz::apiexplorer_internal
