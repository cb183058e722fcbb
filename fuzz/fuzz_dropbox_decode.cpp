// Fuzzes decoding Dropbox answers into the binding's own types: folder listings whose entries are
// chosen by their ".tag", accounts, space usage with its allocation union, revisions, shared
// links, a batch job status whose tag carries a struct, file requests and bare metadata. Input:
// one byte choosing the type, then the JSON text.
#include <array>
#include <cstddef>
#include <cstdint>

#include "bindings/dropbox/QZ.Connection.DropBoxTypes.h"
#include "fuzz/decode_round_trip.h"
#include "fuzz/fixed_zone.h"
#include "fuzz/fuzz_check.h"

namespace qz {
namespace {

using TypeFunc = const TQZTypeInfo* (*)();

constexpr std::array<TypeFunc, 8> kTypes = {
    &TypeOf<TQZListFolderResult>,
    &TypeOf<TQZFullAccount>,
    &TypeOf<TQZSpaceUsage>,
    &TypeOf<TQZListRevisionsResult>,
    &TypeOf<TQZListSharedLinksResult>,
    &TypeOf<TQZUploadSessionFinishBatchJobStatus>,
    &TypeOf<TQZFileRequest>,
    &TypeOf<TQZMetadata>,
};

}  // namespace
}  // namespace qz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  qz::fuzz::UseFixedLocalZone();
  const auto* type = qz::kTypes[data[0] % qz::kTypes.size()]();
  qz::fuzz::CheckDecodeRoundTrip(type, qz::fuzz::AsText(data + 1, size - 1));
  return 0;
}
