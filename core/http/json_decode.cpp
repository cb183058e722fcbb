#include "core/http/json_decode.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "core/internal/answer_buffer.h"
#include "core/internal/answer_watch.h"
#include "core/internal/json_text_decode.h"
#include "core/internal/json_text_fault.h"
#include "core/internal/member_convert_error.h"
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

namespace {

// What a decode refused in an answer, for a watch: the refusal quotes the value, which may be
// the whole answer.
std::string RefusalFault(std::string_view refusal) {
  constexpr std::size_t kMostBytes = 300;
  std::string fault = "The answer does not fit the operation's result: ";
  if (refusal.size() <= kMostBytes) return fault.append(refusal);
  std::size_t end = kMostBytes;
  while (end > 0 && (static_cast<unsigned char>(refusal[end]) & 0xC0) == 0x80) --end;
  return fault.append(refusal.substr(0, end)).append("...");
}

// Decodes as Decode does and tells `watch` what the answer held.
void DecodeWatched(AnswerWatch& watch, const AnswerBuffer& answer, const TQZTypeInfo& type,
                   TQZVariable& v) {
  bool decoded = false;
  try {
    decoded = answer.Decode(type, v);
  } catch (const ValueKindError& e) {
    watch.NoteBody(answer.Text(), RefusalFault(e.Refusal().what()));
    throw;
  } catch (const std::exception& e) {
    watch.NoteBody(answer.Text(), RefusalFault(e.what()));
    throw;
  }
  watch.NoteBody(answer.Text(), decoded ? std::string() : JsonTextFault(answer.Text()));
}

}  // namespace

int ExecuteDecodeAnswer(const TQZHttpRequest& request, const TQZTypeInfo& type, TQZVariable& v,
                        bool& received) {
  AnswerBuffer answer;
  AnswerWatch* watch = AnswerWatch::For(type);
  if (watch != nullptr) watch->NoteSend();
  const int status = answer.Receive(request);
  received = true;
  if (watch != nullptr) {
    DecodeWatched(*watch, answer, type, v);
  } else {
    answer.Decode(type, v);  // no JSON or JSON null leaves v null
  }
  return status;
}

bool DecodeJsonBytes(const TQZTypeInfo& type, const rtl::Bytes& bytes, TQZVariable& v) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const bool padded = bytes.capacity() - bytes.size() >= kJsonPadding;
  return DecodeJsonText(type, text, padded ? JsonInput::kPadded : JsonInput::kUnpadded, v);
}

}  // namespace qz::core_internal
