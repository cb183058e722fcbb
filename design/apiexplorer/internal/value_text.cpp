/*
 * Turns a scalar cell into the text of a row and typed text back into the cell, each by a switch
 * on the type's kind. The kind picks the member of TQZValData that holds the value, so both
 * switches must agree on it: date-times and dates share `f`, any-values use the string. Uploads
 * and downloads have a text but no way back.
 */
#include "design/apiexplorer/internal/value_text.h"

#include <charconv>
#include <cstdint>

#include "core/datatypes/any.h"
#include "core/http/rfc3339.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/number_text.h"

namespace qz::apiexplorer_internal {

std::string FloatToText(double value) {
  char buffer[64];
  // With no format given, to_chars picks fixed or scientific notation, whichever is shorter; "inf"
  // and "nan" hold no 'e' and are returned unchanged below.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  std::string text(buffer, end);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // "1e+20" -> "1E20", "2.5e-07" -> "2.5E-7"
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  std::string sign;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    if (exponent[0] == '-') sign = "-";
    exponent.erase(0, 1);
  }
  // Drops leading zeros but keeps the last digit: "07" has its '7' at 1 and becomes "7", while
  // "00" finds none and the limit of size - 1 leaves "0".
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  return mantissa + "E" + sign + exponent;
}

std::string ValueToText(const TQZTypeInfo& type, const TQZValData& value) {
  switch (type.Kind()) {
    case vkString:
    case vkAny:
      return std::string(value.Str());
    case vkInteger:
      return std::to_string(value.i);
    case vkInt64:
      return std::to_string(value.l);
    case vkBoolean:
      return value.b ? "True" : "False";
    case vkFloat:
      return FloatToText(value.f);
    case vkDateTime:
      return TQZRfc3339::ToStr(value.f);
    case vkDate:
      return TQZRfc3339::DateToStr(value.f);
    case vkUpload:
      return "(Upload)";
    case vkDownload:
      return "(Download)";
    default:
      return std::string();
  }
}

void TextToValue(const TQZTypeInfo& type, std::string_view text, TQZValData& value) {
  switch (type.Kind()) {
    case vkString:
      value.SetStr(text);
      break;
    case vkInteger:
      value.i = rtl::StrToInt(text);
      break;
    case vkInt64:
      value.l = rtl::StrToInt64(text);
      break;
    case vkBoolean:
      value.b = rtl::StrToBool(text);
      break;
    case vkFloat:
      value.f = rtl::StrToFloat(text);
      break;
    case vkDateTime:
    case vkDate:
      value.f = TQZRfc3339::Parse(text);
      break;
    case vkAny:
      // Checked before SetStr, so refused text leaves the cell as it was.
      if (!QZAny::IsValidJson(text))
        throw rtl::ConvertError("QZAny value should be a valid JSON value");
      value.SetStr(QZAny::FromJson(text).Json());
      break;
    default:
      break;
  }
}

}  // namespace qz::apiexplorer_internal
