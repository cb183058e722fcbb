#include "bindings/google/gapicore/internal/google_upload_type.h"

namespace qz::gapicore_internal {

int UploadTypeIndex(const std::optional<std::string_view>& upload_type) {
  if (!upload_type || upload_type->empty() || *upload_type == "media") return kSimpleUpload;
  if (*upload_type == "multipart") return kMultipartUpload;
  if (*upload_type == "resumable") return kResumableUpload;
  return kUnknownUpload;
}

}  // namespace qz::gapicore_internal
