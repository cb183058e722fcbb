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
    QZ_FUZZ_CHECK(type->DecodeJson(encoded, again));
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
