// Fuzzes what an exchange reads from an answer's head: each status line, the Location, the
// Content-Encoding and Transfer-Encoding values, and the redirect built from the Location. The
// first byte chooses the status and method of the redirect and the URL that answered; the rest is
// the head, one line per "\n".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/internal/answer_head.h"
#include "core/internal/redirect_policy.h"
#include "fuzz/fuzz_check.h"
#include "platform/rtl/ascii_text.h"

namespace qz::core_internal {
namespace {

constexpr int kStatuses[] = {301, 302, 303, 307, 308};
constexpr std::string_view kFromUrls[] = {"https://api.example.com/v1/a?b=c",
                                          "http://127.0.0.1:8080/x/y"};

void CheckRedirect(std::uint8_t choice, std::string_view location) {
  const int status = kStatuses[choice % 5];
  const auto method = static_cast<TQZHttpMethod>((choice / 5) % 6);
  const std::string_view from = kFromUrls[(choice / 30) % 2];
  const bool sends_body = method == hmPut || method == hmPost || method == hmPatch;
  const RedirectOutcome next =
      FollowRedirect({from, location, status, method, sends_body, (choice & 0x80) == 0});
  if (!next.refusal.empty()) {
    QZ_FUZZ_CHECK(next.refusal.starts_with("Redirect to "));
    QZ_FUZZ_CHECK(next.refusal.find_first_of("\r\n") == std::string::npos);
    return;
  }
  QZ_FUZZ_CHECK((choice & 0x80) == 0);
  QZ_FUZZ_CHECK(rtl::StartsWithText(next.url, "http://") ||
                rtl::StartsWithText(next.url, "https://"));
  if (from.starts_with("https:")) QZ_FUZZ_CHECK(rtl::StartsWithText(next.url, "https://"));
  QZ_FUZZ_CHECK(next.same_origin || !next.sends_body);  // a body stays with its origin
  QZ_FUZZ_CHECK(!next.sends_body || sends_body);
  if (status == 303) QZ_FUZZ_CHECK(next.method == hmGet && !next.sends_body);
  if (status >= 307) QZ_FUZZ_CHECK(next.method == method && next.sends_body == sends_body);
  if (method != hmPost && status != 303) QZ_FUZZ_CHECK(next.method == method);
}

void CheckHead(std::string_view input) {
  if (input.empty()) return;
  const auto choice = static_cast<std::uint8_t>(input.front());
  std::string_view rest = input.substr(1);
  AnswerHead head;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end == std::string_view::npos ? end : end + 1);
    rest.remove_prefix(line.size());
    const bool status_line = head.ExpectsStatusLine();
    head.Line(line);
    if (status_line) {
      // A status line is read only in its one form, and a refused one is named without breaks.
      const std::optional<int> code = StatusCode(line);
      QZ_FUZZ_CHECK(head.StatusLineFault().empty() == code.has_value());
      QZ_FUZZ_CHECK(!code || (line.starts_with("HTTP/") && *code >= 0 && *code <= 999));
      QZ_FUZZ_CHECK(head.StatusLineFault().find_first_of("\r\n") == std::string::npos);
    }
    QZ_FUZZ_CHECK(std::none_of(head.Reason().begin(), head.Reason().end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    }));
    QZ_FUZZ_CHECK(rtl::TrimBlanks(head.Location()) == head.Location());
    if (!head.Complete()) continue;
    const std::string coding = head.UndecodableEncoding();
    QZ_FUZZ_CHECK(coding.find(',') == std::string::npos);
    QZ_FUZZ_CHECK(!rtl::SameText(coding, "gzip") && !rtl::SameText(coding, "deflate"));
    const std::string transfer_coding = head.UnaskedTransferCoding();
    QZ_FUZZ_CHECK(transfer_coding.find(',') == std::string::npos);
    QZ_FUZZ_CHECK(!rtl::SameText(transfer_coding, "chunked"));
    // A folded Content-Encoding refuses the answer, and its joined value is in no line.
    if (head.Fault().empty()) {
      QZ_FUZZ_CHECK(coding.empty() || input.find(coding) != std::string_view::npos);
    }
    if (!head.Location().empty()) CheckRedirect(choice, head.Location());
  }
}

}  // namespace
}  // namespace qz::core_internal

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::core_internal::CheckHead(qz::fuzz::AsText(data, size));
  return 0;
}
