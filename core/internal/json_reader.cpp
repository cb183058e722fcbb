#include "core/internal/json_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include "core/datatypes/type_info.h"
#include "core/internal/kept_buffers.h"
#include "platform/rtl/exceptions.h"

namespace qz {

using core_internal::JsonObjectReader;
using core_internal::Take;
using core_internal::ThrowSyntax;
namespace ondemand = simdjson::ondemand;

namespace {

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                           text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first quote or backslash from `at` on, in a key or string of the parser's padded input:
// sixteen bytes at a time, reading up to fifteen past the string's end (the padding allows it). A
// call to memchr for every string stood out in the decode's profile.
const char* FindQuoteOrBackslash(const char* at) {
#if defined(__SSE2__)
  const __m128i quotes = _mm_set1_epi8('"');
  const __m128i backslashes = _mm_set1_epi8('\\');
  for (;; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i found =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, backslashes));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return at + std::countr_zero(mask);
  }
#else
  while (*at != '"' && *at != '\\') ++at;
  return at;
#endif
}

// Whether the memory page of `text`'s last byte holds kJsonPadding bytes past it, which a read may
// then touch without a fault (whatever their values), as though the text carried the padding.
bool PageHoldsPadding(std::string_view text) {
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t in_page = reinterpret_cast<std::uintptr_t>(text.data() + text.size()) % page;
  return in_page != 0 && page - in_page >= core_internal::kJsonPadding;
}

}  // namespace

namespace core_internal {

bool IsJsonNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && text[i] == '-') ++i;
  if (i == n) return false;
  if (text[i] == '0') {
    ++i;
  } else if (IsDigit(text[i])) {
    while (i < n && IsDigit(text[i])) ++i;
  } else {
    return false;
  }
  if (i < n && text[i] == '.') {
    ++i;
    if (i == n || !IsDigit(text[i])) return false;
    while (i < n && IsDigit(text[i])) ++i;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == n || !IsDigit(text[i])) return false;
    while (i < n && IsDigit(text[i])) ++i;
  }
  return i == n;
}

}  // namespace core_internal

TQZJsonValue::TType TQZJsonValue::ReadRootType() {
  ondemand::json_type type = Take(root_->type());
  switch (type) {
    case ondemand::json_type::object:
      return TType::kObject;
    case ondemand::json_type::array:
      return TType::kArray;
    case ondemand::json_type::string:
      return TType::kString;
    case ondemand::json_type::number:
      return TType::kNumber;
    case ondemand::json_type::boolean:
      return TType::kBool;
    case ondemand::json_type::null:
      return TType::kNull;
  }
  ThrowSyntax();
}

void TQZJsonValue::CheckRootEnd() {
  // A scalar at the root is the whole document: only white space may follow it.
  const std::string_view token = Take(root_->raw_json_token());
  if (token.data() + token.size() != root_end_) ThrowSyntax();
}

bool TQZJsonValue::ReadPlainString() {
  const char* start = value_.raw_json_token().data();
  if (*start != '"') return false;
  const char* end = FindQuoteOrBackslash(start + 1);
  if (*end != '"') return false;
  Take(value_.get_raw_json_string());
  string_ = std::string_view(start + 1, static_cast<std::size_t>(end - start - 1));
  return true;
}

void TQZJsonValue::ReadOtherString() {
  if (root_) CheckRootEnd();
  string_ = Take(root_ ? root_->get_string() : value_.get_string());
}

std::string_view TQZJsonValue::GetNumberText() {
  const std::string_view token = root_ ? Take(root_->raw_json_token()) : value_.raw_json_token();
  if (root_) CheckRootEnd();
  const std::string_view number = TrimRight(token);
  if (!core_internal::IsJsonNumber(number)) ThrowSyntax();
  return number;
}

TQZJsonValue::Level::Level(int* depth) : depth_(depth) {
  if (++*depth_ > TQZTypeInfo::kMaxJsonDepth) {
    --*depth_;
    ThrowSyntax();
  }
}

bool TQZJsonValue::GetOtherBool() {
  if (read_string_) throw rtl::InvalidCast();
  if (root_) CheckRootEnd();
  bool value = false;
  auto error = root_ ? root_->get_bool().get(value) : value_.get_bool().get(value);
  if (error == simdjson::INCORRECT_TYPE) throw rtl::InvalidCast();
  if (error != simdjson::SUCCESS) ThrowSyntax();
  return value;
}

std::string_view TQZJsonValue::ScalarText() {
  switch (Type()) {
    case TType::kString:
      return GetString();
    case TType::kNumber:
      return GetNumberText();
    case TType::kBool:
      return GetBool() ? "true" : "false";
    default:
      // Read a second time (a decode that failed and names the text), it is walked no more.
      if (!walked_) Walk();
      walked_ = true;
      return std::string_view();
  }
}

std::string TQZJsonValue::CompactJson() {
  std::string out;
  Write(&out);
  return out;
}

void TQZJsonValue::Walk() { Write(nullptr); }

JsonObjectReader TQZJsonValue::GetObject() {
  if (Type() != TType::kObject) throw rtl::InvalidCast();
  return JsonObjectReader(Take(root_ ? root_->get_object() : value_.get_object()), depth_);
}

ondemand::array TQZJsonValue::GetArray() {
  if (Type() != TType::kArray) throw rtl::InvalidCast();
  return Take(root_ ? root_->get_array() : value_.get_array());
}

void TQZJsonValue::Write(std::string* out) {
  switch (Type()) {
    case TType::kObject: {
      if (out) out->push_back('{');
      bool first = true;
      for (JsonObjectReader members = GetObject(); !members.AtEnd(); members.Next()) {
        if (out) {
          if (!first) out->push_back(',');
          out->push_back('"');
          out->append(TQZJson::Escape(members.Key()));
          out->append("\":");
        }
        first = false;
        members.Value().Write(out);
      }
      if (out) out->push_back('}');
      return;
    }
    case TType::kArray: {
      if (out) out->push_back('[');
      bool first = true;
      ForEachElement([&](TQZJsonValue& element) {
        if (out && !first) out->push_back(',');
        first = false;
        element.Write(out);
      });
      if (out) out->push_back(']');
      return;
    }
    case TType::kString: {
      const std::string_view text = GetString();
      if (out) {
        out->push_back('"');
        out->append(TQZJson::Escape(text));
        out->push_back('"');
      }
      return;
    }
    case TType::kNumber: {
      const std::string_view text = GetNumberText();
      if (out) out->append(text);
      return;
    }
    case TType::kBool: {
      const bool value = GetBool();
      if (out) out->append(value ? "true" : "false");
      return;
    }
    case TType::kNull: {
      if (root_) CheckRootEnd();
      const bool is_null = Take(root_ ? root_->is_null() : value_.is_null());
      if (!is_null) ThrowSyntax();
      if (out) out->append("null");
      return;
    }
  }
}

namespace core_internal {

JsonObjectReader::JsonObjectReader(ondemand::object object, int* depth)
    : level_(depth), object_(object), value_(ondemand::value(), depth) {
  it_ = Take(object_.begin());
  end_ = Take(object_.end());
  Read();
}

void JsonObjectReader::Read() {
  at_end_ = !(it_ != end_);
  if (at_end_) return;
  simdjson::simdjson_result<ondemand::field> field = *it_;
  if (field.error() != simdjson::SUCCESS) ThrowSyntax();
  raw_key_ = field.value_unsafe().first.raw();
  key_read_ = false;
  value_.Reset(field.value_unsafe().second);
}

void JsonObjectReader::ReadKey() {
  const char* end = FindQuoteOrBackslash(raw_key_);
  key_escaped_ = *end != '"';
  if (key_escaped_) {
    ondemand::field field;  // the key and its value, as the parser unescapes keys
    field.first = ondemand::raw_json_string(reinterpret_cast<const std::uint8_t*>(raw_key_));
    field.second = value_.value_;
    key_ = Take(field.unescaped_key());
  } else {
    key_ = std::string_view(raw_key_, static_cast<std::size_t>(end - raw_key_));
  }
  key_read_ = true;
}

void JsonObjectReader::Next() {
  ++it_;
  Read();
}

void JsonObjectReader::WalkRest() {
  for (; !at_end_; Next()) value_.Walk();
}

// A parser and a padded copy of the input (unless it is read in place). Each thread keeps one for
// its next texts while it serves texts within the bound (core/internal/kept_buffers.h); a nested
// parse on the same thread gets its own. One that served a larger text goes to the process.
struct JsonDocument::Buffers {
  struct FreeCopy {
    void operator()(char* copy) const noexcept { std::free(copy); }
  };

  // Our own level count stops deeper nesting; the parser enters a level before we count it.
  static constexpr std::size_t kParserDepth = TQZTypeInfo::kMaxJsonDepth + 8;

  Buffers() {
    if (parser.allocate(0, kParserDepth) != simdjson::SUCCESS) throw std::bad_alloc();
  }
  bool Large() const {
    return parser.capacity() > kKeptBufferBytes || capacity > kKeptBufferBytes + kJsonPadding;
  }

  ondemand::parser parser;
  std::unique_ptr<char[], FreeCopy> text;
  std::size_t capacity = 0;
  bool in_use = false;
};

namespace {

thread_local std::unique_ptr<JsonDocument::Buffers> thread_buffers;

// Room for a padded copy of `bytes` bytes, the bytes made room for. A copy beyond the bound lies in
// huge pages where the system grants them: it is given back after its decode, and on a shared
// virtual machine faulting in a fresh 40 MB copy page by page cost five times its memcpy, in huge
// pages twice.
std::unique_ptr<char[], JsonDocument::Buffers::FreeCopy> AllocateCopy(std::size_t& bytes) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  void* copy = nullptr;
  if (bytes > kKeptBufferBytes + kJsonPadding) {
    bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    copy = std::aligned_alloc(kHugePage, bytes);
    if (copy != nullptr) madvise(copy, bytes, MADV_HUGEPAGE);  // advice only: may be refused
  } else {
    copy = std::malloc(bytes);
  }
  if (copy == nullptr) throw std::bad_alloc();
  return std::unique_ptr<char[], JsonDocument::Buffers::FreeCopy>(static_cast<char*>(copy));
}

// A parser that read a text beyond the bound, kept by the process for the next such text on any
// thread (of two given back, the larger; the copy of the text is freed: kept, it would stay as
// large as the largest text ever copied, while the rare copy of one is made fast enough in huge
// pages). A parser's pages that went back to the system are faulted in again by its next text,
// which on a shared virtual machine made the decode of a 10,000-file answer three times slower.
class LargeTextParser {
 public:
  std::unique_ptr<JsonDocument::Buffers> Take() {
    std::lock_guard lock(mutex_);
    return std::move(kept_);
  }
  // Keeps `buffers` when no larger parser is kept and its parser is within kKeptLargeTextBytes;
  // frees what is not kept.
  void Keep(std::unique_ptr<JsonDocument::Buffers> buffers) {
    buffers->text.reset();
    buffers->capacity = 0;
    if (buffers->parser.capacity() > kKeptLargeTextBytes) return;
    std::lock_guard lock(mutex_);
    if (!kept_ || kept_->parser.capacity() < buffers->parser.capacity()) kept_.swap(buffers);
  }
  std::size_t Capacity() {
    std::lock_guard lock(mutex_);
    return kept_ ? kept_->parser.capacity() : 0;
  }
  std::size_t CopyBytes() {
    std::lock_guard lock(mutex_);
    return kept_ ? kept_->capacity : 0;
  }

 private:
  std::mutex mutex_;
  std::unique_ptr<JsonDocument::Buffers> kept_;
};

LargeTextParser& TheLargeTextParser() {
  static auto* parser = new LargeTextParser();  // never destroyed: threads may outlive statics
  return *parser;
}

}  // namespace

std::size_t ThreadJsonCopyBytes() { return thread_buffers ? thread_buffers->capacity : 0; }
std::size_t ThreadJsonParserCapacity() {
  return thread_buffers ? thread_buffers->parser.capacity() : 0;
}
std::size_t ProcessLargeTextParserCapacity() { return TheLargeTextParser().Capacity(); }
std::size_t ProcessLargeTextCopyBytes() { return TheLargeTextParser().CopyBytes(); }

JsonDocument::JsonDocument(std::string_view text, JsonInput input) {
  if (text.size() > kKeptBufferBytes) {
    if (std::unique_ptr<Buffers> large = TheLargeTextParser().Take()) {
      buffers_ = large.release();
      source_ = Source::kOwn;
    }
  }
  if (!buffers_) {
    if (!thread_buffers) thread_buffers = std::make_unique<Buffers>();
    source_ = thread_buffers->in_use ? Source::kOwn : Source::kThread;
    buffers_ = source_ == Source::kThread ? thread_buffers.get() : new Buffers();
  }
  buffers_->in_use = true;
  try {
    const char* start = text.data();
    std::size_t allocated = text.size() + kJsonPadding;
    if (input == JsonInput::kUnpadded && !(kUnpaddedInPlace && PageHoldsPadding(text))) {
      if (buffers_->capacity < allocated) {
        // Only the padding behind the text needs a value.
        buffers_->text = AllocateCopy(allocated);
        buffers_->capacity = allocated;
      }
      if (!text.empty()) std::memcpy(buffers_->text.get(), text.data(), text.size());
      std::memset(buffers_->text.get() + text.size(), 0, kJsonPadding);
      start = buffers_->text.get();
      allocated = buffers_->capacity;
    }
    if (buffers_->parser.iterate(start, text.size(), allocated).get(doc_) != simdjson::SUCCESS) {
      ThrowSyntax();
    }
    root_ = std::make_unique<TQZJsonValue>(doc_, start + text.size(), &depth_);
    const TQZJsonValue::TType type = root_->Type();
    root_scalar_ = type != TQZJsonValue::TType::kObject && type != TQZJsonValue::TType::kArray;
  } catch (...) {
    ReleaseBuffers();
    throw;
  }
}

void JsonDocument::ReleaseBuffers() noexcept {
  buffers_->in_use = false;
  std::unique_ptr<Buffers> done;
  if (source_ == Source::kThread) {
    if (!buffers_->Large()) return;
    done = std::move(thread_buffers);  // the thread makes new ones for its next text
  } else {
    done.reset(buffers_);
  }
  if (done->Large()) TheLargeTextParser().Keep(std::move(done));
}

JsonDocument::~JsonDocument() {
  root_.reset();
  ReleaseBuffers();
}

bool JsonDocument::AtEnd() {
  if (root_scalar_) return true;  // a scalar root checks its end when read
  return doc_.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

bool JsonDocument::Validate() {
  doc_.rewind();
  depth_ = 0;
  root_ = std::make_unique<TQZJsonValue>(doc_, root_->root_end_, &depth_);
  try {
    root_->Walk();
  } catch (const JsonSyntaxError&) {
    return false;
  } catch (const rtl::InvalidCast&) {
    return false;
  }
  return AtEnd();
}

}  // namespace core_internal
}  // namespace qz
