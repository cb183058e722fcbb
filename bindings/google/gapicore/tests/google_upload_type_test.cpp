/*
 * Checks by table which upload configuration index an optional upload type string selects.
 */
#include "bindings/google/gapicore/internal/google_upload_type.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace qz::gapicore_internal {
namespace {

TEST(UploadTypeIndexTest, MapsEachUploadTypeToItsConfiguration) {
  struct Row {
    std::optional<std::string_view> upload_type;
    int index;
  };
  // A null and an empty type both select the simple upload. Matching is case-sensitive, so
  // "Multipart" is unknown although "multipart" is not.
  const Row rows[] = {
      {std::nullopt, kSimpleUpload},   {"", kSimpleUpload},
      {"media", kSimpleUpload},        {"multipart", kMultipartUpload},
      {"resumable", kResumableUpload}, {"Multipart", kUnknownUpload},
      {"chunked", kUnknownUpload},
  };
  for (const auto& row : rows) {
    // A null type has no text to show, so the trace needs a substitute.
    SCOPED_TRACE(row.upload_type.value_or("(null)"));
    EXPECT_EQ(UploadTypeIndex(row.upload_type), row.index);
  }
}

}  // namespace
}  // namespace qz::gapicore_internal
