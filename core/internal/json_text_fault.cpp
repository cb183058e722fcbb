/*
 * Explains in one sentence why a text gave no value, from a scan that tracks only strings and
 * brackets, not the full grammar. Blanks are trimmed first, then the start of the text is judged,
 * then one loop follows quotes and nesting; what is still open at the end tells a cut-off text
 * from a malformed one.
 */
#include "core/internal/json_text_fault.h"

#include <string>

#include "core/datatypes/type_info.h"

namespace qz::core_internal {
namespace {

bool IsJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimJsonBlanks(std::string_view text) {
  while (!text.empty() && IsJsonBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsJsonBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool StartsJsonValue(char c) {
  return c == '{' || c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9') || c == 't' ||
         c == 'f' || c == 'n';
}

}  // namespace

std::string JsonTextFault(std::string_view text) {
  static constexpr char kNotValid[] = "The answer is not valid JSON";
  text = TrimJsonBlanks(text);
  if (text.empty() || text == "null") return {};
  // The mark does not show where the text is shown, which then looks like JSON.
  if (text.starts_with("\xEF\xBB\xBF")) {
    return "The answer begins with a byte order mark, which JSON does not allow";
  }
  // Looks at one character, so "<html>" stops here while "nope" passes and ends as not valid JSON.
  // A byte order mark would fail here too, hence its earlier test.
  if (!StartsJsonValue(text.front())) return "The answer is not JSON";
  std::string open;  // the brackets not yet closed, innermost last
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      // Skips the escaped character, so \" does not close the string. A backslash at the very end
      // moves i past the text and leaves in_string set, which counts as cut short.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      open += c;
      // Exactly kMaxJsonDepth open brackets still pass; the next one is refused.
      if (open.size() > static_cast<std::size_t>(TQZTypeInfo::kMaxJsonDepth)) {
        return "The answer nests deeper than " + std::to_string(TQZTypeInfo::kMaxJsonDepth) +
               " levels";
      }
    } else if (c == '}' || c == ']') {
      if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return kNotValid;
      open.pop_back();
    }
  }
  // Tested before the brackets: {"a":"b leaves both a string and an object open, and the string is
  // the innermost.
  if (in_string) return "The answer ends inside a string: it was cut short";
  if (!open.empty()) {
    return std::string("The answer ends inside an ") + (open.back() == '{' ? "object" : "array") +
           ": it was cut short";
  }
  return kNotValid;
}

}  // namespace qz::core_internal
