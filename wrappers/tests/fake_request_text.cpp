#include "wrappers/tests/fake_request_text.h"

#include <algorithm>
#include <regex>

namespace qz::testing {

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

std::string JsonString(const std::string& json, const std::string& name) {
  return FirstMatch(json, "\"" + name + "\"\\s*:\\s*\"([^\"]*)\"");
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
