#include "core/http/json_decode.h"

#include <algorithm>
#include <string_view>

#include "core/internal/answer_buffer.h"
#include "core/internal/json_text_decode.h"
#include "platform/rtl/file_stream.h"

namespace qz {

rtl::Bytes ReadJsonFile(const std::string& path) {
  rtl::FileStream file(path);
  constexpr std::size_t kPadding = TQZJson::kDecodePadding;
  // The size as the file says it: a file whose size reads 0 (a pseudo-file) is read to its end.
  const auto stated = static_cast<std::size_t>(std::max<std::int64_t>(file.Size(), 0));
  rtl::Bytes bytes(std::max<std::size_t>(stated + 1, 4096) + kPadding);
  std::size_t size = 0;
  for (;;) {
    if (bytes.size() - size <= kPadding) bytes.resize(bytes.size() * 2);
    const std::size_t read = file.Read(bytes.data() + size, bytes.size() - kPadding - size);
    if (read == 0) break;
    size += read;
  }
  bytes.resize(size);  // the capacity, and with it the padding's room, stays
  return bytes;
}

}  // namespace qz

namespace qz::core_internal {

int ExecuteDecodeAnswer(const TQZHttpRequest& request, const TQZTypeInfo& type, TQZVariable& v,
                        bool& received) {
  AnswerBuffer answer;
  const int status = answer.Receive(request);
  received = true;
  answer.Decode(type, v);  // no JSON or JSON null leaves v null
  return status;
}

bool DecodeJsonBytes(const TQZTypeInfo& type, const rtl::Bytes& bytes, TQZVariable& v) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const bool padded = bytes.capacity() - bytes.size() >= kJsonPadding;
  return DecodeJsonText(type, text, padded ? JsonInput::kPadded : JsonInput::kUnpadded, v);
}

}  // namespace qz::core_internal
