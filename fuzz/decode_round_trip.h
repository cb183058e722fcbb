// The check of a JSON decode into a registered type, shared by the fuzz targets of answers and of
// descriptors: a decode gives a value, no value, or one of the errors it documents (leaving the
// variable empty), and a value encodes to JSON that decodes and encodes again to itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/QZ.Connection.DataTypes.h"
#include "fuzz/fixed_zone.h"
#include "fuzz/fuzz_check.h"
#include "platform/rtl/exceptions.h"

namespace qz::fuzz {

// Whether the JSON text holds a string starting with a year the date reader refuses: 0000, a
// negative one or one of five digits and more.
inline bool HasYearOutsideTheCalendar(std::string_view json) {
  for (auto at = json.find('"'); at != std::string_view::npos; at = json.find('"', at + 1)) {
    const std::string_view rest = json.substr(at + 1);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    const bool dash_after = digits < rest.size() && rest[digits] == '-';
    if (rest.starts_with("-") || (dash_after && (digits > 4 || rest.starts_with("0000-")))) {
      return true;
    }
  }
  return false;
}

// With `accept_invalid_type` an EQZInvalidType counts as documented too (a type parsed from
// fuzzed text may lack its instance class).
inline void CheckDecodeRoundTrip(const TQZTypeInfo* type, std::string_view json,
                                 bool accept_invalid_type = false) {
  TQZVariable v;
  bool present = false;
  try {
    present = type->DecodeJson(json, v);
  } catch (const rtl::InvalidCast&) {   // a JSON value of the wrong kind
  } catch (const rtl::ConvertError&) {  // a number or date text that does not convert
  } catch (const EQZNotFoundError&) {   // a union tag missing or not declared
  } catch (const EQZInvalidType&) {
    QZ_FUZZ_CHECK(accept_invalid_type);
  }
  TQZValData* cell = nullptr;
  if (!present) {
    QZ_FUZZ_CHECK(!type->GetValue(v, cell, false));
    return;
  }
  std::string encoded = type->EncodeJson(v);
  type->ClearVariable(v);
  // Encoding leaves out what has no value (a map entry that was null), which may empty a
  // container; from the second round on the encoding stays the same.
  for (int round = 0; round < 2 && encoded != "null"; ++round) {
    TQZVariable again;
    try {
      QZ_FUZZ_CHECK(type->DecodeJson(encoded, again));
    } catch (const rtl::ConvertError&) {
      // A date-time read with its offset may land beyond 9999-12-31 (or before year 1), where
      // its text has a year the reader refuses.
      QZ_FUZZ_CHECK(HasYearOutsideTheCalendar(encoded));
      return;
    }
    const std::string next = type->EncodeJson(again);
    type->ClearVariable(again);
    QZ_FUZZ_CHECK(round == 0 || next == encoded);
    encoded = next;
  }
}

using TypeFunc = const TQZTypeInfo* (*)();

// One input of a decode target: the first byte picks one of `types`, the rest is the JSON text.
template <std::size_t N>
int DecodeInput(const std::array<TypeFunc, N>& types, const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  UseFixedLocalZone();
  CheckDecodeRoundTrip(types[data[0] % N](), AsText(data + 1, size - 1));
  return 0;
}

}  // namespace qz::fuzz
