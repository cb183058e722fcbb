#include "core/datatypes/any.h"

#include "core/http/rfc3339.h"
#include "core/internal/json_reader.h"

namespace qz {
namespace {

std::string_view Trim(std::string_view text) {
  // Everything up to U+0020 counts as white space.
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

template <class V>
std::string JsonOf(V value) {
  return TQZJson::Encode(false).Value(value).ToString();
}

}  // namespace

constinit TQZTypeNode QZAny::type_node{"QZ.Connection.DataTypes.QZAny"};

QZAny::QZAny(std::string_view text) : json_(JsonOf(text)) {}
QZAny::QZAny(std::int32_t value) : json_(JsonOf(value)) {}
QZAny::QZAny(std::int64_t value) : json_(JsonOf(value)) {}
QZAny::QZAny(bool value) : json_(JsonOf(value)) {}
QZAny::QZAny(double value) : json_(JsonOf(value)) {}

QZAny QZAny::FromJson(std::string_view json) {
  QZAny any;
  any.SetJson(json);
  return any;
}

QZAny QZAny::FromJson(const TQZJson::TBuilder& builder) { return FromJson(builder.ToString()); }

QZAny QZAny::FromDate(double date) { return QZAny(TQZRfc3339::DateToStr(date)); }

QZAny QZAny::FromDateTime(double date_time) { return QZAny(TQZRfc3339::ToStr(date_time)); }

void QZAny::SetJson(std::string_view json) {
  json = Trim(json);
  json_ = json == "null" ? std::string() : std::string(json);
}

bool QZAny::IsValidJson(std::string_view json) {
  const std::string wrapped = "{\"x\": " + std::string(json) + "}";
  try {
    core_internal::JsonDocument document(wrapped, core_internal::JsonInput::kUnpadded);
    return document.Validate();
  } catch (const core_internal::JsonSyntaxError&) {
    return false;
  }
}

}  // namespace qz
