// Fuzzes the decoder of an answer's content codings. The input is a Content-Encoding list up to
// the first "\n", then the body; the first byte of the list also sets the size of the pieces the
// body comes in a second time. The two runs must agree (pieces never change what a body decodes
// to, or why it fails), a list of more than ContentDecoder::kMaxCodings codings undoes
// nothing, and the pace holds between steps of at most ContentDecoder::kStepBytes. Decoding stops
// at kMostBytes, as the exchange's limits stop it, so that a small coded body cannot run long.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/internal/content_decoder.h"
#include "fuzz/fuzz_check.h"

namespace qz::core_internal {
namespace {

constexpr std::size_t kMostBytes = std::size_t{1} << 20;

struct Limited {};  // thrown by the sink once kMostBytes came

struct Decoded {
  std::string text;
  std::string fault;  // of the first piece that failed, else of Finish; "" when whole
  bool limited = false;
};

Decoded Decode(std::string_view encodings, std::string_view body, std::size_t piece) {
  ContentDecoder decoder(encodings);
  Decoded decoded;
  std::size_t since_pace = 0;
  const auto sink = [&](std::string_view bytes) {
    since_pace += bytes.size();
    QZ_FUZZ_CHECK(since_pace <= ContentDecoder::kStepBytes);
    decoded.text.append(bytes.substr(0, kMostBytes - decoded.text.size()));
    if (decoded.text.size() == kMostBytes) throw Limited();
  };
  const auto pace = [&] { since_pace = 0; };
  try {
    for (std::size_t at = 0; at < body.size() && decoded.fault.empty(); at += piece) {
      decoded.fault = decoder.Feed(body.substr(at, piece), sink, pace);
    }
  } catch (const Limited&) {
    decoded.limited = true;
    return decoded;
  }
  if (decoded.fault.empty()) decoded.fault = decoder.Finish();
  return decoded;
}

void CheckDecoder(std::string_view input) {
  const std::size_t line_end = input.find('\n');
  if (line_end == std::string_view::npos) return;
  const std::string_view encodings = input.substr(0, line_end);
  const std::string_view body = input.substr(line_end + 1);
  const std::size_t piece = encodings.empty() ? 1 : static_cast<unsigned char>(encodings[0]) + 1;

  const Decoded whole = Decode(encodings, body, std::max<std::size_t>(body.size(), 1));
  const std::string stacked = ContentDecoder::StackFault(encodings);
  if (!stacked.empty()) {
    QZ_FUZZ_CHECK(stacked.starts_with("The answer stacks "));
    QZ_FUZZ_CHECK(whole.fault == stacked && whole.text.empty());
    return;
  }
  QZ_FUZZ_CHECK(whole.fault.empty() || whole.fault.starts_with("The answer's "));
  const Decoded in_pieces = Decode(encodings, body, piece);
  const std::size_t common = std::min(whole.text.size(), in_pieces.text.size());
  QZ_FUZZ_CHECK(whole.text.compare(0, common, in_pieces.text, 0, common) == 0);
  if (whole.limited || in_pieces.limited) return;
  QZ_FUZZ_CHECK(in_pieces.fault == whole.fault);
  QZ_FUZZ_CHECK(in_pieces.text == whole.text);
}

}  // namespace
}  // namespace qz::core_internal

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::core_internal::CheckDecoder(qz::fuzz::AsText(data, size));
  return 0;
}
