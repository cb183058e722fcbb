// Fuzzes decoding Dropbox answers into the binding's own types: folder listings whose entries are
// chosen by their ".tag", accounts, space usage with its allocation union, revisions, shared
// links, a batch job status whose tag carries a struct, file requests and bare metadata. Input:
// one byte choosing the type, then the JSON text.
#include <array>
#include <cstddef>
#include <cstdint>

#include "bindings/dropbox/QZ.Connection.DropBoxTypes.h"
#include "fuzz/decode_round_trip.h"

namespace qz {
namespace {

constexpr std::array<fuzz::TypeFunc, 8> kTypes = {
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
  return qz::fuzz::DecodeInput(qz::kTypes, data, size);
}
