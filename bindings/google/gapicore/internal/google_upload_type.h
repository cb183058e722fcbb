// Which request configuration a media upload applies for the value of its "uploadType" parameter.
#pragma once

#include <optional>
#include <string_view>

namespace qz::gapicore_internal {

// Configuration indices of a media-upload operation.
inline constexpr int kSimpleUpload = 0;     // "media": the data alone
inline constexpr int kMultipartUpload = 1;  // "multipart": metadata and data in one body
inline constexpr int kResumableUpload = 2;  // "resumable": refused by the callers
inline constexpr int kUnknownUpload = -1;   // any other text: refused by the callers

// "media", "multipart" and "resumable" give their index; a null or empty upload type gives the
// simple upload, which every upload operation has; any other text gives kUnknownUpload.
int UploadTypeIndex(const std::optional<std::string_view>& upload_type);

}  // namespace qz::gapicore_internal
