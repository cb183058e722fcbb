#include "core/internal/primitive_types.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/datatypes/any.h"
#include "core/datatypes/upload_download.h"
#include "core/http/http_request.h"
#include "core/http/rfc3339.h"
#include "core/internal/float_text.h"
#include "core/internal/integer_range_error.h"
#include "core/internal/json_integer.h"
#include "core/internal/json_reader.h"
#include "core/internal/member_convert_error.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/number_text.h"

namespace qz::core_internal {
namespace {

class StringTypeInfo final : public TQZTypeInfo {
 public:
  StringTypeInfo() : TQZTypeInfo(vkString) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override { b.Value(p.Str()); }
  // A string gives its content, a number or Boolean its literal text, an object or array "".
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override {
    if (jv.Type() == TQZJsonValue::TType::kString) {
      p.SetStr(jv.GetString());
    } else {
      p.SetStr(jv.ScalarText());
    }
  }
  std::string ToHttpString(const TQZValData& p) const override { return std::string(p.Str()); }
};

// `convert` (the platform's conversion) of a value's text. Its conversion error becomes one that
// names the member and shows the value as JSON: a string in its quotes, an object or array as
// written (its text is "").
template <class Convert>
auto ConvertText(TQZJsonValue& jv, std::string_view kind, Convert&& convert) {
  const auto refuse = [&](const std::string& json) { return NotAValid(json, kind); };
  const TQZJsonValue::TType type = jv.Type();
  if (type == TQZJsonValue::TType::kObject || type == TQZJsonValue::TType::kArray) {
    throw refuse(jv.CompactJson());
  }
  const std::string_view text = jv.ScalarText();
  try {
    return convert(text);
  } catch (const MemberConvertError&) {
    throw;  // says more already
  } catch (const rtl::ConvertError&) {
    throw refuse(type == TQZJsonValue::TType::kString ? "\"" + TQZJson::Escape(text) + "\""
                                                      : std::string(text));
  }
}

// The integer of a JSON value's text: decimal digits, quoted or not, or a whole number written
// with a fraction or an exponent ("1.5e3" is 1500). Text that is no whole number raises a
// conversion error; a whole number beyond the type's range an error of its own (never a clamped
// value).
template <class Int>
Int DecodeInteger(TQZJsonValue& jv) {
  return ConvertText(jv, "integer value", [](std::string_view text) {
    std::int64_t value = 0;
    switch (ReadJsonInteger(text, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(),
                            value)) {
      case JsonIntegerKind::kInteger:
        return static_cast<Int>(value);
      case JsonIntegerKind::kOutOfRange:
        throw IntegerRangeError(text, std::numeric_limits<Int>::digits + 1);
      case JsonIntegerKind::kNotInteger:
        break;
    }
    return static_cast<Int>(rtl::StrToInt64(text));  // the platform's reading of other text
  });
}

class IntegerTypeInfo final : public TQZTypeInfo {
 public:
  IntegerTypeInfo() : TQZTypeInfo(vkInteger) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override { b.Value(p.i); }
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override {
    p.i = DecodeInteger<std::int32_t>(jv);
  }
  std::string ToHttpString(const TQZValData& p) const override { return std::to_string(p.i); }
};

class Int64TypeInfo final : public TQZTypeInfo {
 public:
  Int64TypeInfo() : TQZTypeInfo(vkInt64) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override { b.Value(p.l); }
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override {
    p.l = DecodeInteger<std::int64_t>(jv);
  }
  std::string ToHttpString(const TQZValData& p) const override { return std::to_string(p.l); }
};

// Only the literals true and false; anything else is a value of the wrong kind.
class BooleanTypeInfo final : public TQZTypeInfo {
 public:
  BooleanTypeInfo() : TQZTypeInfo(vkBoolean) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override { b.Value(p.b); }
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override {
    if (jv.Type() != TQZJsonValue::TType::kBool)
      throw ValueKindError(jv.CompactJson(), "Boolean value");
    p.b = jv.GetBool();
  }
  std::string ToHttpString(const TQZValData& p) const override { return p.b ? "true" : "false"; }
};

class FloatTypeInfo final : public TQZTypeInfo {
 public:
  FloatTypeInfo() : TQZTypeInfo(vkFloat) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override { b.Value(p.f); }
  // A number reads as written; any other value's text as a decimal number with a point.
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override {
    p.f = ConvertText(jv, "floating point value", rtl::StrToFloat);
  }
  std::string ToHttpString(const TQZValData& p) const override { return FloatToText(p.f); }
};

// A date or date-time value's text read by TQZRfc3339::Parse. An object or array has no text: its
// JSON, which no date reads, shows in the error in place of "".
double ParseDateValue(TQZJsonValue& jv) {
  const TQZJsonValue::TType type = jv.Type();
  if (type == TQZJsonValue::TType::kObject || type == TQZJsonValue::TType::kArray) {
    return TQZRfc3339::Parse(jv.CompactJson());
  }
  return TQZRfc3339::Parse(jv.ScalarText());
}

class DateTimeTypeInfo final : public TQZTypeInfo {
 public:
  DateTimeTypeInfo() : TQZTypeInfo(vkDateTime) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override {
    b.Value(TQZRfc3339::ToStr(p.f));
  }
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override { p.f = ParseDateValue(jv); }
  std::string ToHttpString(const TQZValData& p) const override { return TQZRfc3339::ToStr(p.f); }
};

// Dates are written "yyyy-mm-dd"; a full date-time text is accepted and its time kept.
class DateTypeInfo final : public TQZTypeInfo {
 public:
  DateTypeInfo() : TQZTypeInfo(vkDate) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override {
    b.Value(TQZRfc3339::DateToStr(p.f));
  }
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override { p.f = ParseDateValue(jv); }
  std::string ToHttpString(const TQZValData& p) const override {
    return TQZRfc3339::DateToStr(p.f);
  }
};

// The stored JSON text is written unchanged; a decoded value keeps its compact text.
class AnyTypeInfo final : public TQZTypeInfo {
 public:
  AnyTypeInfo() : TQZTypeInfo(vkAny) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override {
    b.ValueJson(p.Str());
  }
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override { p.SetStr(jv.CompactJson()); }
  void ToStr(const TQZValData& p, std::string_view, std::string& out) const override {
    out += "Any(";
    out += p.Str();
    out += ")";
  }
  bool GetValue(TQZVariable& v, TQZValData*& p, bool) const override {
    p = &v.data;
    return v.data.p != nullptr;
  }
};

// Uploads and downloads have no JSON form; their variables hold counted data created on demand.
template <class Record, TQZValueKind kKind>
class StreamRecordTypeInfo : public TQZTypeInfo {
 public:
  StreamRecordTypeInfo() : TQZTypeInfo(kKind) {}
  bool SupportsByRef() const override { return true; }
  bool GetValue(TQZVariable& v, TQZValData*& p, bool by_ref) const override {
    p = &v.data;
    if (!v.data.p) {
      if (!by_ref) return false;
      auto* data = new typename Record::TData();
      data->AddRef();
      v.data.p = data;
      v.has_value = true;
      return true;
    }
    return by_ref || !Record(TQZRefPtr(static_cast<typename Record::TData*>(v.data.p))).IsEmpty();
  }
  void ToStr(const TQZValData&, std::string_view, std::string& out) const override {
    out += kKind == vkUpload ? "<upload>" : "<download>";
  }
};

// The body is the upload's stream, with the upload's MIME type when it has one.
class UploadTypeInfo final : public StreamRecordTypeInfo<QZUpload, vkUpload> {
 public:
  void ToHttpBody(const TQZValData& p, std::string_view content_type,
                  TQZHttpRequest& request) const override {
    const QZUpload upload(TQZRefPtr(static_cast<QZUpload::TData*>(p.p)));
    const std::string mime_type = upload.GetMimeType();
    request.Body(mime_type.empty() ? content_type : std::string_view(mime_type),
                 upload.GetStream());
  }
};

using DownloadTypeInfo = StreamRecordTypeInfo<QZDownload, vkDownload>;

}  // namespace

std::unique_ptr<TQZTypeInfo> NewPrimitiveTypeInfo(TQZValueKind kind) {
  switch (kind) {
    case vkString:
      return std::make_unique<StringTypeInfo>();
    case vkInteger:
      return std::make_unique<IntegerTypeInfo>();
    case vkInt64:
      return std::make_unique<Int64TypeInfo>();
    case vkBoolean:
      return std::make_unique<BooleanTypeInfo>();
    case vkFloat:
      return std::make_unique<FloatTypeInfo>();
    case vkDateTime:
      return std::make_unique<DateTimeTypeInfo>();
    case vkDate:
      return std::make_unique<DateTypeInfo>();
    case vkAny:
      return std::make_unique<AnyTypeInfo>();
    case vkUpload:
      return std::make_unique<UploadTypeInfo>();
    case vkDownload:
      return std::make_unique<DownloadTypeInfo>();
    default:
      return nullptr;
  }
}

}  // namespace qz::core_internal
