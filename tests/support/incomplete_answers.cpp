/*
 * Builds the tables of broken and whole answers from one JSON body, WholeBody, which is
 * compressed, cut, chunked or followed by extra bytes as each row needs. Small helpers each change
 * one aspect of a ScriptedResponse (its coding, its framing, what follows it, when the connection
 * closes) and are nested to form a row. The faults that the bytes alone cannot express are left as
 * settings for the loopback server to act out when it sends the answer.
 */
#include "tests/support/incomplete_answers.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>

#include "tests/support/compress.h"

namespace qz::testing {
namespace {

constexpr const char* kOk = "HTTP 200 OK";
constexpr const char* kHeadCut = "The answer's head was cut before its end";
constexpr const char* kBytesFollow = "Bytes followed the answer past its end";
// Answers smuggled behind another, more than a client reads at once, so that bytes are left on
// the connection: the client's next request must never take them for its answer.
std::string Smuggled() {
  std::string answers;
  // Grows past 64 KiB by whole answers, so a client that went on reading at the end of its own
  // answer would find a complete status line.
  while (answers.size() < 64 * 1024) {
    answers += "HTTP/1.1 200 OK\r\nContent-Length: 16\r\n\r\n{\"name\":\"smug\"}";
  }
  return answers;
}

// `bytes` stand for the entire answer, status line included: with this fault the server sends the
// body alone, without a head of its own, and closes.
ScriptedResponse Raw(std::string bytes) {
  ScriptedResponse answer;
  answer.body = std::move(bytes);
  answer.fault = ScriptedResponse::Fault::kRawThenClose;
  return answer;
}

ScriptedResponse Coded(std::string coding, ScriptedResponse answer) {
  answer.headers.emplace_back("Content-Encoding", std::move(coding));
  return answer;
}

ScriptedResponse Coded(std::string coding, std::string body) {
  return Coded(std::move(coding), ScriptedResponse::Json(std::move(body)));
}

ScriptedResponse EndedByTheClose(ScriptedResponse answer) {
  answer.fault = ScriptedResponse::Fault::kCloseDelimited;
  return answer;
}

// A Content-Length that fits no length, before a body that the close ends.
ScriptedResponse WithLength(std::string length) {
  // The scripted length goes out as it stands, and the fault makes the server close after the
  // body, so the answer does end although its length cannot be met.
  ScriptedResponse answer = ScriptedResponse::Json(WholeBody());
  answer.headers.emplace_back("Content-Length", std::move(length));
  answer.fault = ScriptedResponse::Fault::kCloseDelimited;
  return answer;
}

std::string TooLarge(const std::string& length) {
  return "The answer's Content-Length " + length + " is too large for a length";
}

// The server closes the connection `later` after the answer, which does not announce it.
ScriptedResponse ThenClosed(ScriptedResponse answer, std::chrono::milliseconds later) {
  answer.close_after = later;
  return answer;
}

ScriptedResponse Followed(ScriptedResponse answer) {
  answer.after = Smuggled();
  return answer;
}

// The whole body gzipped 500 times, and the Content-Encoding that says so: a stack that takes
// one call and one buffer per coding overflows the stack of any thread.
ScriptedResponse StackedCodings() {
  // Built once per process, on first use, because 500 rounds of compression are slow to repeat for
  // each table.
  static const std::string kBody = [] {
    std::string body = WholeBody();
    for (int i = 0; i < 500; ++i) body = Compress(body, true);
    return body;
  }();
  // One name here and 499 from the loop match the 500 rounds above.
  std::string encodings = "gzip";
  for (int i = 1; i < 500; ++i) encodings += ", gzip";
  return Coded(std::move(encodings), kBody);
}

// `body` in chunks of 1000 bytes, announced by its Transfer-Encoding.
ScriptedResponse Chunked(std::string_view body) {
  // The Transfer-Encoding field keeps the server from adding a Content-Length, so the chunk sizes
  // alone frame the body.
  ScriptedResponse answer = ScriptedResponse::Json("");
  answer.headers.emplace_back("Transfer-Encoding", "chunked");
  for (std::size_t at = 0; at < body.size(); at += 1000) {
    const std::string_view chunk = body.substr(at, 1000);
    char size[16];
    // Chunk sizes are hexadecimal: 1000 bytes are announced as "3e8". WholeBody, a little over
    // 3000 bytes, becomes three such chunks and a short fourth.
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    answer.body += size + std::string(chunk) + "\r\n";
  }
  // The chunk of size 0 and its blank line end the body; without them a client would wait for
  // more.
  answer.body += "0\r\n\r\n";
  return answer;
}

}  // namespace

std::string WholeBody() {
  std::string pad;
  // Gives "0,919,838,757," and so on. As 7919 shares no factor with 1000, no number comes back
  // within the first 1000, and the pad is full before that. So the text does not repeat itself and
  // still has some length once compressed, which leaves something to cut.
  for (int i = 0; pad.size() < 3000; ++i) pad += std::to_string(i * 7919 % 1000) + ",";
  return R"({"name":"whole","access_token":"whole","refresh_token":"whole","size":1,"pad":")" +
         pad + "\"}";
}

// `answer` in the transfer codings `codings` (which end with chunked where it is in chunks).
ScriptedResponse TransferCoded(std::string codings, ScriptedResponse answer) {
  // Chunked() has already set a Transfer-Encoding; it is replaced, so that the answer carries one
  // field with the full list, such as "gzip, chunked".
  std::erase_if(answer.headers,
                [](const auto& field) { return field.first == "Transfer-Encoding"; });
  answer.headers.emplace_back("Transfer-Encoding", std::move(codings));
  return answer;
}

std::string NotAskedFor(const std::string& coding) {
  return "Transfer-Encoding \"" + coding + "\" was not asked for";
}

std::vector<IncompleteAnswer> IncompleteAnswers(LoopbackServer::Scheme scheme) {
  const std::string gzip = Compress(WholeBody(), true);
  // Where a row sends this half with a Content-Length, the server computes the length from the
  // half itself. The framing is then met exactly, and only decoding can show that the body was
  // cut.
  const std::string half = gzip.substr(0, gzip.size() / 2);
  // Has no Content-Encoding: the rows that use it name gzip as a transfer coding instead.
  ScriptedResponse half_by_the_close = ScriptedResponse::Json(half);
  half_by_the_close.fault = ScriptedResponse::Fault::kCloseDelimited;
  // A gzip member ends in 8 bytes, a CRC-32 and the length of the content. Without them the
  // compressed data is still whole, so the text decodes fully and only the missing trailer gives
  // the cut away.
  const std::string no_trailer = gzip.substr(0, gzip.size() - 8);
  std::string wrong_crc = gzip;
  // The CRC-32 starts 8 bytes before the end. Flipping one bit of it leaves the compressed data
  // and the length field right, so only the checksum can fail.
  wrong_crc[wrong_crc.size() - 8] ^= 1;
  // A zlib stream ends in a 4-byte Adler-32; the row that drops the last 4 bytes removes just
  // that.
  const std::string deflate = Compress(WholeBody(), false);
  std::vector<IncompleteAnswer> rows = {
      {"head cut after its status line", Raw("HTTP/1.1 200 OK\r\n"), kOk, kHeadCut},
      {"head cut inside a field", Raw("HTTP/1.1 200 OK\r\nContent-Ty"), kOk, kHeadCut},
      {"head cut after a field", Raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"), kOk,
       kHeadCut},
      {"gzip body cut, its Content-Length met", Coded("gzip", half), kOk,
       "The answer's gzip body was cut before its end"},
      {"gzip body cut by the close", EndedByTheClose(Coded("gzip", half)), kOk,
       "The answer's gzip body was cut before its end"},
      {"gzip body without its trailer", Coded("gzip", no_trailer), kOk,
       "The answer's gzip body was cut before its end"},
      {"gzip body whose CRC-32 is wrong", Coded("gzip", wrong_crc), kOk,
       "The answer's gzip body is damaged (incorrect data check)"},
      {"gzip body with bytes after its end", Coded("gzip", gzip + "more"), kOk,
       "The answer's gzip body has bytes after its end"},
      {"empty body labelled gzip", Coded("gzip", ""), kOk, "The answer's gzip body is empty"},
      {"500 stacked codings", StackedCodings(), kOk,
       "The answer stacks 500 content codings, more than 5"},
      {"gzip transfer coding cut, its chunks whole", TransferCoded("gzip, chunked", Chunked(half)),
       kOk, NotAskedFor("gzip")},
      {"gzip transfer coding cut by the close", TransferCoded("gzip", half_by_the_close), kOk,
       NotAskedFor("gzip")},
      {"deflate body cut", Coded("deflate", deflate.substr(0, deflate.size() - 4)), kOk,
       "The answer's deflate body was cut before its end"},
      {"206 that no range asked for",
       {206, "Partial Content", {{"Content-Range", "bytes 0-999/300000"}}, std::string(1000, 'p')},
       "HTTP 206 Partial Content",
       "The answer holds part of the content, though no range was asked for"},
      {"bytes past a 204", Followed({204, "No Content", {{"Content-Length", "0"}}, ""}),
       "HTTP 204 No Content", kBytesFollow},
      {"bytes past a Content-Length 0", Followed(ScriptedResponse::Json("")), kOk, kBytesFollow},
      {"bytes past the last chunk", Followed(Chunked(WholeBody())), kOk, kBytesFollow},
      {"Content-Length of 2^63", WithLength("9223372036854775808"), kOk,
       TooLarge("9223372036854775808")},
      {"Content-Length of 2^64", WithLength("18446744073709551616"), kOk,
       TooLarge("18446744073709551616")},
      {"Content-Length of 23 digits", WithLength("12345678901234567890123"), kOk,
       TooLarge("12345678901234567890123")},
  };
  // Over plain HTTP a body that the close ends carries no sign of being cut, and WholeAnswers
  // counts that form as whole. Only TLS can tell the two apart, by its close_notify.
  if (scheme == LoopbackServer::Scheme::kHttps) {
    ScriptedResponse dropped = EndedByTheClose(ScriptedResponse::Json(WholeBody()));
    dropped.close_notify = false;
    rows.push_back({"body ended by a close without close_notify", dropped, kOk,
                    "The answer's body may be cut: its connection closed without TLS "
                    "close_notify"});
  }
  return rows;
}

// Any `codings` but 2 is built as 3, and any `status` but 200 gets the reason phrase of a 500.
ScriptedResponse CodedBomb(int codings, int status) {
  // Gzip members of 1 MiB of zeros each, 1024 of them (1 GiB); the outer codings repeat what
  // they hold (each copy a member) where one member alone would be too slow to make.
  static const std::string kGiB = [] {
    // 2^20 zeros, gzipped: the first coding.
    const std::string member = Compress(std::string(std::size_t{1} << 20, '\0'), true);
    std::string members;
    for (int i = 0; i < 1024; ++i) members += member;
    // The second coding: this one member decodes to 1024 members, and those to 1024 times 1 MiB,
    // so 1 GiB. It is kept for the life of the process.
    return Compress(members, true);
  }();
  const auto repeated = [](const std::string& member, int times) {
    std::string body;
    for (int i = 0; i < times; ++i) body += member;
    return body;
  };
  // For two codings, 64 copies of the twice-coded GiB decode to 64 GiB. For three, 1024 copies, 1
  // TiB in all, are compressed once more, which also shrinks the repeats.
  ScriptedResponse answer = ScriptedResponse::Json(
      codings == 2 ? repeated(kGiB, 64) : Compress(repeated(kGiB, 1024), true), status,
      status == 200 ? "OK" : "Internal Server Error");
  return Coded(codings == 2 ? "gzip, gzip" : "gzip, gzip, gzip", answer);
}

std::vector<WholeAnswer> WholeAnswers() {
  const std::string body = WholeBody();
  const std::string gzip = Compress(body, true);
  // Gzip members may follow one another and decode to their joined contents. A client that stopped
  // after the first would deliver 1000 bytes and lose the rest.
  const std::string in_two =
      Compress(body.substr(0, 1000), true) + Compress(body.substr(1000), true);
  // The zlib wrapping is a 2-byte header and a 4-byte checksum at the end, hence the start at 2
  // and the 6 bytes less below.
  const std::string deflate = Compress(body, false);
  // The same stream without its zlib wrapping: raw deflate, which servers also send.
  const std::string raw_deflate = deflate.substr(2, deflate.size() - 6);
  // As long as a length too large for one, but its value fits.
  ScriptedResponse zeros = ScriptedResponse::Json(body);
  // 23 zeros before a four-digit size make 27 digits, more than any 64-bit number has, so a check
  // that counted digits would refuse a valid length.
  zeros.headers.emplace_back("Content-Length", std::string(23, '0') + std::to_string(body.size()));
  using std::chrono::milliseconds;
  // The total in Content-Range is 1000 more than the body, so this is truly a part. The row sends
  // the Range "bytes=0-" with its request, which is what makes the 206 acceptable.
  const ScriptedResponse part{206,
                              "Partial Content",
                              {{"Content-Type", "application/json"},
                               {"Content-Range", "bytes 0-" + std::to_string(body.size() - 1) +
                                                     "/" + std::to_string(body.size() + 1000)}},
                              body};
  // The {} given to ThenClosed is a delay of 0 ms: the server closes right after the answer.
  // Neither that close nor the later one is announced by a Connection field, so a client may still
  // hold the connection as reusable.
  return {
      {"framed by Content-Length", ScriptedResponse::Json(body), body},
      {"framed by a Content-Length of many digits", zeros, body},
      {"in chunks", Chunked(body), body},
      {"ended by the close", EndedByTheClose(ScriptedResponse::Json(body)), body},
      {"gzip", Coded("gzip", gzip), body},
      {"gzip in chunks", Coded("gzip", Chunked(gzip)), body},
      {"gzip ended by the close", EndedByTheClose(Coded("gzip", gzip)), body},
      {"gzip of two members", Coded("gzip", in_two), body},
      {"deflate", Coded("deflate", deflate), body},
      {"raw deflate", Coded("deflate", raw_deflate), body},
      {"framed by Content-Length, then the close", ThenClosed(ScriptedResponse::Json(body), {}),
       body},
      {"in chunks, then the close", ThenClosed(Chunked(body), {}), body},
      {"framed by Content-Length, then the close 0.3 s later",
       ThenClosed(ScriptedResponse::Json(body), milliseconds(300)), body},
      {"in chunks, then the close 0.3 s later", ThenClosed(Chunked(body), milliseconds(300)), body},
      {"206 to a request for a range", part, body, "bytes=0-"},
  };
}

}  // namespace qz::testing
