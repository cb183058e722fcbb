#include "wrappers/tests/fake_request_text.h"

#include <algorithm>
#include <regex>

namespace qz::testing {
namespace {

void AppendUtf8(std::string& text, unsigned code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
    return;
  }
  const int tail = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  text += static_cast<char>(((0xFF00u >> (tail + 1)) & 0xFF) | (code >> (6 * tail)));
  for (int shift = 6 * (tail - 1); shift >= 0; shift -= 6) {
    text += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
  }
}

}  // namespace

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
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string QueryValue(const std::string& target, const std::string& name) {
  return QueryDecoded(FirstMatch(target, "[?&]" + name + "=([^&]*)"));
}

std::size_t MaxResults(const std::string& target, std::size_t by_default, std::size_t cap) {
  const std::string max_results = QueryValue(target, "maxResults");
  return std::min<std::size_t>(max_results.empty() ? by_default : std::stoul(max_results), cap);
}

std::string JsonString(const std::string& json, const std::string& name) {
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
      case 'u': {  // as UTF-8; a surrogate pair is two escapes
        unsigned code = static_cast<unsigned>(std::stoul(raw.substr(i + 1, 4), nullptr, 16));
        i += 4;
        if (code >= 0xD800 && code < 0xDC00 && raw.compare(i + 1, 2, "\\u") == 0) {
          code = 0x10000 + ((code - 0xD800) << 10) +
                 (static_cast<unsigned>(std::stoul(raw.substr(i + 3, 4), nullptr, 16)) - 0xDC00);
          i += 6;
        }
        AppendUtf8(value, code);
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
  const std::size_t end = std::min(first + page_size, items.size());
  std::string json = "{" + head;
  if (end < items.size()) json += R"("nextPageToken":"p)" + std::to_string(end) + "\",";
  json += "\"" + member + "\":[";
  for (std::size_t i = first; i < end; ++i) json += (i == first ? "" : ",") + items[i];
  return ScriptedResponse::Json(json + "]}");
}

}  // namespace qz::testing
