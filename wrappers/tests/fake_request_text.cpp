/*
 * Picks values out of request targets and JSON bodies by regular expression and builds JSON
 * answers as text, with no parser and no state. FirstMatch does the searching, and QueryValue and
 * JsonString then decode what it found, so an escaped delimiter cannot cut a value short.
 * GooglePage keeps nothing between calls: the position of the next page travels in the token.
 */
#include "wrappers/tests/fake_request_text.h"

#include <algorithm>
#include <regex>

#include "platform/rtl/utf16.h"

namespace qz::testing {

// A pattern without a group gives "" even when it matches, and a malformed one throws
// std::regex_error.
std::string FirstMatch(const std::string& text, const std::string& pattern) {
  std::smatch m;
  return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : "";
}

std::string QueryDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      // Two characters must follow the percent sign, so a cut-off escape at the end is copied as
      // it is. "a%2Fb+c" becomes "a/b c".
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string QueryValue(const std::string& target, const std::string& name) {
  // The leading [?&] keeps `name` from matching the tail of a longer parameter name.
  return QueryDecoded(FirstMatch(target, "[?&]" + name + "=([^&]*)"));
}

std::size_t MaxResults(const std::string& target, std::size_t by_default, std::size_t cap) {
  const std::string max_results = QueryValue(target, "maxResults");
  // The cap also limits the default, and text that is not a number makes std::stoul throw.
  return std::min<std::size_t>(max_results.empty() ? by_default : std::stoul(max_results), cap);
}

std::string JsonString(const std::string& json, const std::string& name) {
  // The search ignores nesting and takes the first such member at any depth. A null or a number
  // does not match and reads as "".
  const std::string raw = FirstMatch(json, "\"" + name + "\"\\s*:\\s*\"((?:[^\"\\\\]|\\\\.)*)\"");
  std::string value;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      value += raw[i];
      continue;
    }
    switch (const char c = raw[++i]) {
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      case 'u': {  // a run of escapes is UTF-16 text: a surrogate pair is two of them
        std::u16string units;
        for (;;) {
          // Both halves of a surrogate pair must be collected before converting, since neither is
          // a character alone. Each round leaves i on the last hex digit.
          units += static_cast<char16_t>(std::stoul(raw.substr(i + 1, 4), nullptr, 16));
          i += 4;
          if (raw.compare(i + 1, 2, "\\u") != 0) break;
          i += 2;
        }
        value += rtl::Utf16ToUtf8(units);
        break;
      }
      default:  // '"', '\\', '/'
        value += c;
    }
  }
  return value;
}

std::string CompactJson(const std::string& json) {
  std::string compact;
  bool in_text = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (in_text && c == '\\') {
      // The escaped character is copied along with its backslash, so an escaped quote does not end
      // the text.
      compact += json.substr(i++, 2);
      continue;
    }
    if (c == '"') in_text = !in_text;
    if (in_text || (c != ' ' && c != '\n' && c != '\r')) compact += c;
  }
  return compact;
}

std::string JsonQuote(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

ScriptedResponse GoogleError(int status, const std::string& reason) {
  return ScriptedResponse::Json(
      R"({"error":{"code":)" + std::to_string(status) + R"(,"message":")" + reason + "\"}}", status,
      reason);
}

ScriptedResponse GooglePage(const std::string& head, const std::string& member,
                            const std::vector<std::string>& items, std::size_t page_size,
                            const std::string& target) {
  const std::string token = QueryValue(target, "pageToken");
  if (!token.empty() && !std::regex_match(token, std::regex("p\\d+"))) {
    return GoogleError(400, "Invalid page token");
  }
  const std::size_t first = token.empty() ? 0 : std::stoul(token.substr(1));
  // With 5 items and pages of 2, "p4" gives item 4 alone and no further token. A position past the
  // end, as after items were removed, gives an empty array.
  const std::size_t end = std::min(first + page_size, items.size());
  std::string json = "{" + head;
  if (end < items.size()) json += R"("nextPageToken":"p)" + std::to_string(end) + "\",";
  json += "\"" + member + "\":[";
  for (std::size_t i = first; i < end; ++i) json += (i == first ? "" : ",") + items[i];
  return ScriptedResponse::Json(json + "]}");
}

}  // namespace qz::testing
