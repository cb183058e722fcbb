// Fuzzes the descriptor parser. Input lines: for each of two fresh type nodes its references (each
// byte picks one of a palette of types, among them both nodes, classes, strings, an exec procedure
// and a state class) and its descriptor; then JSON decoded into the first node's type. A
// descriptor parses or is refused with EQZInvalidType; a parsed type decodes and encodes as
// every type does.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "fuzz/decode_round_trip.h"
#include "fuzz/fixed_zone.h"
#include "fuzz/fuzz_check.h"

namespace qz {
namespace {

// The nodes of the current input; a node's parse lives on in the registry, so every input gets
// new ones.
std::array<TQZTypeNode*, 2> fuzzed_nodes{};

template <std::size_t I>
const TQZTypeInfo* FuzzedType() {
  return TQZTypeInfo::GetRef(*fuzzed_nodes[I]);
}

constinit TQZTypeNode unregistered_node{"FuzzDescriptor.TUnregistered"};
const TQZTypeInfo* UnregisteredType() { return TQZTypeInfo::GetRef(unregistered_node); }

void ExecNothing(void*, TQZValueHolder&) {}
const TQZStateClass* NoStateClass() { return nullptr; }

constexpr TQZRef kPalette[] = {
    TypeRef<QZString>(),
    TypeRef<TQZObjectA>(),
    TypeRef<TQZUnionA>(),
    TypeRef<TQZBase>(),
    TQZRef(static_cast<TQZTypeFunc>(&FuzzedType<0>)),
    TQZRef(static_cast<TQZTypeFunc>(&FuzzedType<1>)),
    ClassRef<TQZObjectA>(),
    ClassRef<TQZUnionA>(),
    "type",
    "tagA",
    ".tag",
    "RG\"/v1/<0>\"",
    TQZRef(&ExecNothing),
    TQZRef(&NoStateClass),
    TQZRef(&UnregisteredType),
    TypeRef<QZList<QZInteger>>(),
};

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

std::vector<TQZRef> References(std::string_view codes) {
  std::vector<TQZRef> refs;
  for (char c : codes)
    refs.push_back(kPalette[static_cast<unsigned char>(c) % std::size(kPalette)]);
  return refs;
}

void CheckDescriptors(std::string_view input) {
  const std::vector<TQZRef> refs0 = References(NextLine(input));
  TQZTypeNode node0("FuzzDescriptor.TFirst", NextLine(input), refs0);
  const std::vector<TQZRef> refs1 = References(NextLine(input));
  TQZTypeNode node1("FuzzDescriptor.TSecond", NextLine(input), refs1);
  fuzzed_nodes = {&node0, &node1};

  const TQZTypeInfo* type = nullptr;
  try {
    type = TQZTypeInfo::GetRef(node0);
  } catch (const EQZInvalidType&) {
    return;
  }
  QZ_FUZZ_CHECK(type != nullptr && TQZTypeInfo::GetRef(node0) == type);
  QZ_FUZZ_CHECK(type->EncodeJson(TQZVariable{}) == "null");
  fuzz::CheckDecodeRoundTrip(type, input, true);
}

}  // namespace
}  // namespace qz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::fuzz::UseFixedLocalZone();
  qz::CheckDescriptors(qz::fuzz::AsText(data, size));
  qz::fuzzed_nodes = {};
  return 0;
}
