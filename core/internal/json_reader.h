// The JSON reader behind decoding: simdjson's on-demand parser, read in one pass. Every value is
// either decoded, walked (validated and dropped) or serialised compactly, so malformed input is
// always noticed; member order, duplicate members and each number's own text are kept. Not part
// of the public headers.
#pragma once

#include <simdjson.h>

// simdjson's on-demand types and inline functions are those of the instruction set the including
// unit is compiled for; every unit reading JSON must name the same ones (core/CMakeLists.txt).
#if defined(__x86_64__) && !(defined(__SSE4_2__) && defined(__PCLMUL__))
#error "units including json_reader.h are compiled with -msse4.2 -mpclmul"
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/internal/json_text_decode.h"

namespace qz {

namespace core_internal {
class JsonObjectReader;
class JsonDocument;

// The input is not JSON (or nests deeper than the limit); the decode gives no value.
class JsonSyntaxError {};

// Whether `text` is a JSON number token.
bool IsJsonNumber(std::string_view text);

[[noreturn]] inline void ThrowSyntax() { throw JsonSyntaxError(); }
template <class T>
T Take(simdjson::simdjson_result<T>&& result) {
  T value;
  if (std::move(result).get(value) != simdjson::SUCCESS) ThrowSyntax();
  return value;
}

// Whether the `n` bytes at `x` and `y` are equal, compared a word at a time from both ends: every
// member of an answer is compared, and a call to memcmp stood out in the decode's profile. Where
// the bytes differ, no word past the first difference is read.
inline bool SameBytes(const char* x, const char* y, std::size_t n) {
  auto word8 = [](const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
  };
  auto word4 = [](const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (word8(x + i) != word8(y + i)) return false;
    }
    return word8(x + n - 8) == word8(y + n - 8);
  }
  if (n >= 4) return word4(x) == word4(y) && word4(x + n - 4) == word4(y + n - 4);
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}
}  // namespace core_internal

// One JSON value, read at most once: a value inside a document, the document's root, or a string
// that was already read (a discriminator peeked before its object was decoded).
class TQZJsonValue {
 public:
  enum class TType { kObject, kArray, kString, kNumber, kBool, kNull };

  TQZJsonValue(simdjson::ondemand::value value, int* depth) : value_(value), depth_(depth) {}
  // The root of a document whose text ends at `end`.
  TQZJsonValue(simdjson::ondemand::document& root, const char* end, int* depth)
      : root_(&root), root_end_(end), depth_(depth) {}
  // Makes this (a value inside a document) the next one, `value`, unread.
  void Reset(simdjson::ondemand::value value) {
    value_ = value;
    has_type_ = read_string_ = walked_ = false;
  }

  // The kind, read once (the value's first character).
  TType Type() {
    if (!has_type_) {
      type_ = root_ ? ReadRootType() : TypeOf(*value_.raw_json_token().data());
      has_type_ = true;
    }
    return type_;
  }
  // A string's content; afterwards the value stays readable as that string. Content without
  // escapes is read where it lies (the text outlives the document), other content is unescaped
  // into the parser's buffer.
  std::string_view GetString() {
    if (!read_string_) {
      if (root_ || !ReadPlainString()) ReadOtherString();
      read_string_ = true;
    }
    return string_;
  }
  // A number's token text.
  std::string_view GetNumberText();
  // A Boolean's value (rtl::InvalidCast for another kind).
  bool GetBool() {
    bool value = false;
    if (root_ || read_string_ || value_.get_bool().get(value) != simdjson::SUCCESS) {
      return GetOtherBool();
    }
    return value;
  }
  // The text of a scalar as string values read it: a string's content, a number's text,
  // "true"/"false"; an object or array is walked and gives "" (so does null), again when asked
  // again. The text lives as long as the document.
  std::string_view ScalarText();
  // The value as compact JSON: white space outside strings dropped, strings and numbers as
  // written.
  std::string CompactJson();
  // Validates the value and drops it.
  void Walk();
  // Iterates an object's members (throws rtl::InvalidCast for another kind).
  core_internal::JsonObjectReader GetObject();
  // Calls `each(TQZJsonValue&)` for every element of an array (rtl::InvalidCast for another
  // kind).
  template <class Each>
  void ForEachElement(Each&& each);

 private:
  static TType TypeOf(char first) {
    switch (first) {
      case '{':
        return TType::kObject;
      case '[':
        return TType::kArray;
      case '"':
        return TType::kString;
      case 't':
      case 'f':
        return TType::kBool;
      case 'n':
        return TType::kNull;
      case '-':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9':
        return TType::kNumber;
      default:
        core_internal::ThrowSyntax();
    }
  }
  // Reads a string value that holds no escape where it lies; false (nothing read) for another.
  bool ReadPlainString();
  void ReadOtherString();
  bool GetOtherBool();
  simdjson::ondemand::array GetArray();
  TType ReadRootType();
  void CheckRootEnd();
  void Write(std::string* out);  // validates, and appends the compact text to `out` if given

  // Counts one more level of nesting while alive; refuses levels beyond kMaxJsonDepth.
  class Level {
   public:
    explicit Level(int* depth);
    ~Level() { --*depth_; }
    int* Depth() const { return depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

   private:
    int* depth_;
  };
  friend class core_internal::JsonObjectReader;
  friend class core_internal::JsonDocument;

  simdjson::ondemand::value value_;
  simdjson::ondemand::document* root_ = nullptr;
  const char* root_end_ = nullptr;
  int* depth_;
  bool has_type_ = false;
  TType type_ = TType::kNull;
  bool read_string_ = false;
  std::string_view string_;
  bool walked_ = false;  // an object or array whose scalar text was asked for
};

namespace core_internal {

// Walks the members of a JSON object in order; the current member stays valid until Next().
class JsonObjectReader {
 public:
  JsonObjectReader(simdjson::ondemand::object object, int* depth);

  bool AtEnd() const { return at_end_; }
  // Whether the current member's key is written as `name`, a name that holds no quote or
  // backslash (so that the key holds no escape either). Most members of an answer are found so,
  // without their keys' ends being looked for.
  bool KeyIs(std::string_view name) const {
    return SameBytes(raw_key_, name.data(), name.size()) && raw_key_[name.size()] == '"';
  }
  // The current member's key, unescaped (as long as the document lives).
  std::string_view Key() {
    if (!key_read_) ReadKey();
    return key_;
  }
  // Whether the key, once asked for, was written with escapes.
  bool KeyEscaped() const { return key_escaped_; }
  TQZJsonValue& Value() { return value_; }
  void Next();
  // Walks the rest of the members.
  void WalkRest();

 private:
  void Read();
  void ReadKey();

  TQZJsonValue::Level level_;
  simdjson::ondemand::object object_;
  simdjson::ondemand::object_iterator it_;
  simdjson::ondemand::object_iterator end_;
  bool at_end_ = false;
  const char* raw_key_ = nullptr;  // just after the key's opening quote
  bool key_read_ = false;
  bool key_escaped_ = false;
  std::string_view key_;
  TQZJsonValue value_;
};

// A parse of one text; the document lives as long as the session.
class JsonDocument {
 public:
  // Reads `text` as `input` says; the text must outlive the document (it may be read in place
  // even without padding of its own). Throws
  // JsonSyntaxError when the text cannot start a JSON document.
  JsonDocument(std::string_view text, JsonInput input);
  ~JsonDocument();
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  TQZJsonValue& Root() { return *root_; }
  // Whether nothing but white space follows what was read.
  bool AtEnd();
  // Whether the whole text is valid JSON (reads it again from the start).
  bool Validate();

  struct Buffers;

 private:
  // Where the buffers come from: the thread's own, or made for this document (or taken from the
  // process) and given up with it.
  enum class Source : std::uint8_t { kThread, kOwn };

  void ReleaseBuffers() noexcept;

  Buffers* buffers_ = nullptr;
  Source source_ = Source::kThread;
  int depth_ = 0;
  bool root_scalar_ = false;
  simdjson::ondemand::document doc_;
  std::unique_ptr<TQZJsonValue> root_;
};

}  // namespace core_internal

template <class Each>
void TQZJsonValue::ForEachElement(Each&& each) {
  simdjson::ondemand::array array = GetArray();
  Level level(depth_);
  for (auto element : array) {
    TQZJsonValue value(core_internal::Take(std::move(element)), depth_);
    each(value);
  }
}

}  // namespace qz
