// QZAny: a value whose JSON shape is free, kept as its JSON text; the empty text means null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"
#include "core/http/json_builder.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT QZAny {
 public:
  QZAny() = default;
  QZAny(TQZNullType) {}
  // The JSON text of the value, written without formatting: a quoted and escaped string, a
  // decimal number, true or false, a float in the shortest round-trip form (NaN and infinities
  // throw rtl::ConvertError).
  QZAny(std::string_view text);
  QZAny(const std::string& text) : QZAny(std::string_view(text)) {}
  QZAny(const char* text) : QZAny(std::string_view(text)) {}
  QZAny(std::int32_t value);
  QZAny(std::int64_t value);
  QZAny(bool value);
  QZAny(double value);

  // A value with the given JSON text (trimmed; "null" gives null; not validated).
  // The registration node of the type.
  static TQZTypeNode type_node;

  static QZAny FromJson(std::string_view json);
  static QZAny FromJson(const TQZJson::TBuilder& builder);
  // The JSON string of the RFC 3339 date ("yyyy-mm-dd") or date-time text.
  static QZAny FromDate(double date);
  static QZAny FromDateTime(double date_time);

  // The JSON text; "null" when null.
  std::string GetJson() const { return json_.empty() ? "null" : json_; }
  // Stores the text trimmed of white space; "null" stores the empty text (null).
  void SetJson(std::string_view json);
  bool GetHasValue() const { return !json_.empty(); }
  // The stored text itself, empty when null.
  const std::string& Json() const { return json_; }

  // Whether the text completes `{"x": <text>}` as JSON (so "1, \"y\": 2" is valid, too).
  static bool IsValidJson(std::string_view json);

  friend bool operator==(const QZAny& a, const QZAny& b) { return a.json_ == b.json_; }

 private:
  std::string json_;
};

template <>
struct QZ_EXPORT TQZValueTraits<QZAny> {
  using TItem = QZAny;
  using TParam = const QZAny&;
  static const TQZTypeInfo* Type() { return core_internal::PrimitiveType<QZAny, vkAny>(); }
  static void Store(TQZVariable& v, TParam value) {
    v.has_value = value.GetHasValue();
    if (v.has_value) v.data.SetStr(value.Json());
  }
  static TItem Load(const TQZVariable& v) {
    QZAny any;
    if (v.has_value) any.SetJson(v.data.Str());
    return any;
  }
};

}  // namespace qz
