// Fuzzes decoding JSON answers into registered types: the self-test types (an object with every
// kind of property, a base type with subtypes chosen by a discriminator, a union with every kind
// of tag) and nested lists and maps of primitives. Input: one byte choosing the type, then the
// JSON text.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "fuzz/decode_round_trip.h"

namespace qz {
namespace {

constexpr std::array<fuzz::TypeFunc, 10> kTypes = {
    &TypeOf<TQZObjectA>,
    &TypeOf<TQZBase>,
    &TypeOf<TQZUnionA>,
    &TypeOf<QZList<QZList<QZString>>>,
    &TypeOf<QZMap<QZList<QZInteger>>>,
    &TypeOf<QZList<QZDateTime>>,
    &TypeOf<QZList<QZFloat>>,
    &TypeOf<QZMap<QZInt64>>,
    &TypeOf<QZList<QZDate>>,
    &TypeOf<QZMap<QZBoolean>>,
};

}  // namespace
}  // namespace qz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qz::fuzz::DecodeInput(qz::kTypes, data, size);
}
