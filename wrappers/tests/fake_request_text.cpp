#include "wrappers/tests/fake_request_text.h"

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

}  // namespace qz::testing