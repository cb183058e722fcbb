#include "tests/support/incomplete_answers.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace qz::testing {
namespace {

constexpr const char* kOk = "HTTP 200 OK";
constexpr const char* kHeadCut = "The answer's head was cut before its end";

ScriptedResponse Raw(std::string bytes) {
  ScriptedResponse answer;
  answer.body = std::move(bytes);
  answer.fault = ScriptedResponse::Fault::kRawThenClose;
  return answer;
}

// `body` in chunks of 1000 bytes, announced by its Transfer-Encoding.
ScriptedResponse Chunked(std::string_view body) {
  ScriptedResponse answer = ScriptedResponse::Json("");
  answer.headers.emplace_back("Transfer-Encoding", "chunked");
  for (std::size_t at = 0; at < body.size(); at += 1000) {
    const std::string_view chunk = body.substr(at, 1000);
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    answer.body += size + std::string(chunk) + "\r\n";
  }
  answer.body += "0\r\n\r\n";
  return answer;
}

}  // namespace

std::string WholeBody() {
  std::string pad;
  for (int i = 0; pad.size() < 3000; ++i) pad += std::to_string(i * 7919 % 1000) + ",";
  return R"({"name":"whole","size":1,"pad":")" + pad + "\"}";
}

std::vector<IncompleteAnswer> IncompleteAnswers() {
  return {
      {"head cut after its status line", Raw("HTTP/1.1 200 OK\r\n"), kOk, kHeadCut},
      {"head cut inside a field", Raw("HTTP/1.1 200 OK\r\nContent-Ty"), kOk, kHeadCut},
      {"head cut after a field", Raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"), kOk,
       kHeadCut},
  };
}

std::vector<WholeAnswer> WholeAnswers() {
  ScriptedResponse closed = ScriptedResponse::Json(WholeBody());
  closed.fault = ScriptedResponse::Fault::kCloseDelimited;
  return {
      {"framed by Content-Length", ScriptedResponse::Json(WholeBody()), WholeBody()},
      {"in chunks", Chunked(WholeBody()), WholeBody()},
      {"ended by the close", closed, WholeBody()},
  };
}

}  // namespace qz::testing
