// TQZJson: JSON string escaping and the streaming JSON text builder that type information and the
// request interpreter call member by member. Copies of a builder share one output state.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/bytes.h"

namespace qz {

class QZ_EXPORT TQZJson {
 public:
  enum TJValue { jvBeginObject, jvBeginArray, jvNull };

  class TBuilderData;

  // Writes JSON text; every operation returns the builder so calls chain. The builder checks no
  // structure: callers pair openers and closers and give every member a value.
  class QZ_EXPORT TBuilder {
   public:
    // A builder with empty state, without formatting.
    TBuilder();
    explicit TBuilder(bool format_json);

    // jvBeginObject writes "{", jvBeginArray "[" (both one level deeper); jvNull writes "null".
    TBuilder& Value(TJValue value);
    TBuilder& Value(bool value);
    TBuilder& Value(std::int64_t value);
    template <std::integral I>
    TBuilder& Value(I value) {
      return Value(static_cast<std::int64_t>(value));
    }
    // Throws rtl::ConvertError for NaN and infinities.
    TBuilder& Value(double value);
    TBuilder& Value(std::string_view value);
    TBuilder& Value(const char* value) { return Value(std::string_view(value)); }
    TBuilder& Value(const std::string& value) { return Value(std::string_view(value)); }
    // Inserts ready-made JSON text unchanged.
    TBuilder& ValueJson(std::string_view json);

    // A member name; the member's value follows with a Value call.
    TBuilder& Prop(std::string_view name);
    // Starts an array element; its value follows with a Value call.
    TBuilder& Elem();
    TBuilder& EndObject();
    TBuilder& EndArray();
    // Calls `proc(builder)` so that a caller can write elements in a callback.
    template <class Proc>
    TBuilder& Elems(Proc&& proc) {
      proc(*this);
      return *this;
    }

    std::string ToString() const;
    // The text as UTF-8 bytes, without byte-order mark.
    rtl::Bytes ToUtf8() const;

   private:
    std::shared_ptr<TBuilderData> data_;
  };

  // The text with control characters, '"', '/' and '\' escaped.
  static std::string Escape(std::string_view text);
  // A new builder with empty state; with `format_json` members and elements stand on their own
  // lines, indented two spaces per level.
  static TBuilder Encode(bool format_json = false);

  // The bytes DecodeJson reads past the end of a body it decodes where it lies; their values do
  // not matter.
  static constexpr std::size_t kDecodePadding = 64;

  // Decodes an answer body (UTF-8 JSON from the first byte) into `value` through the type
  // registry; defined in core/http/json_decode.h. Text that is not JSON, and JSON null, give the
  // null value; a root value of the wrong kind throws rtl::InvalidCast "Invalid class typecast",
  // a member of the wrong kind a conversion error naming the member. The body is decoded where it
  // lies when its capacity holds kDecodePadding bytes past its size (ReadJsonFile reads a file so,
  // and the bytes of TQZHttpRequest::Execute have them) or its memory page does; otherwise it is
  // copied first, which takes as much memory again for the time of the decode.
  template <class T>
  static void DecodeJson(const rtl::Bytes& bytes, T& value);
};

}  // namespace qz
