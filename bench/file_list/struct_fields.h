// Which JSON member fills which struct field, for any reader: a reader's value type offers
// Str(), Bool(), Int(), Double(), Items(f) (f(value) per list item) and Fields(f) (f(key, value)
// per member; keys compared as the raw text, none of the known ones holds an escape).
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

#include "bench/file_list/structs.h"

namespace bench {

inline std::int64_t Int64(std::string_view text) {
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// "YYYY-MM-DDTHH:MM:SS[.fff]Z" as days since 1899-12-30, UTC; what the service sends, no more.
inline double ParseUtcDate(std::string_view t) {
  auto digits = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n && i < t.size(); ++i) v = v * 10 + (t[i] - '0');
    return v;
  };
  int y = digits(0, 4);
  const unsigned m = static_cast<unsigned>(digits(5, 2)), d = static_cast<unsigned>(digits(8, 2));
  y -= m <= 2;  // days from the civil date (H. Hinnant's algorithm)
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const double days = era * 146097.0 + doe - 719468 + 25569;  // 25569: 1970-01-01
  double seconds = digits(11, 2) * 3600.0 + digits(14, 2) * 60.0 + digits(17, 2);
  if (t.size() > 20 && t[19] == '.') seconds += digits(20, 3) / 1000.0;
  return days + seconds / 86400.0;
}

template <class V>
void ReadStrings(V v, std::vector<std::string>& out) {
  v.Items([&](V item) { out.emplace_back(item.Str()); });
}
template <class V>
void ReadPairs(V v, StringPairs& out) {
  v.Fields([&](std::string_view key, V value) { out.emplace_back(key, value.Str()); });
}

template <class V>
void Read(V v, UserStruct& u) {
  v.Fields([&](std::string_view key, V value) {
    if (key == "kind") u.kind = value.Str();
    else if (key == "displayName") u.display_name = value.Str();
    else if (key == "photoLink") u.photo_link = value.Str();
    else if (key == "me") u.me = value.Bool();
    else if (key == "permissionId") u.permission_id = value.Str();
    else if (key == "emailAddress") u.email_address = value.Str();
  });
}

template <class V>
void Read(V v, ImageStruct& image) {
  v.Fields([&](std::string_view key, V value) {
    if (key == "width") image.width = static_cast<std::int32_t>(value.Int());
    else if (key == "height") image.height = static_cast<std::int32_t>(value.Int());
    else if (key == "rotation") image.rotation = static_cast<std::int32_t>(value.Int());
    else if (key == "cameraMake") image.camera_make = value.Str();
    else if (key == "cameraModel") image.camera_model = value.Str();
    else if (key == "time") image.time = value.Str();
    else if (key == "exposureTime") image.exposure_time = value.Double();
    else if (key == "aperture") image.aperture = value.Double();
    else if (key == "focalLength") image.focal_length = value.Double();
    else if (key == "isoSpeed") image.iso_speed = static_cast<std::int32_t>(value.Int());
    else if (key == "flashUsed") image.flash_used = value.Bool();
    else if (key == "location") {
      value.Fields([&](std::string_view k, V d) {
        if (k == "latitude") image.location.latitude = d.Double();
        else if (k == "longitude") image.location.longitude = d.Double();
        else if (k == "altitude") image.location.altitude = d.Double();
      });
    }
  });
}

template <class V>
void ReadCapabilities(V v, FileStruct& f) {
  v.Fields([&](std::string_view key, V value) {
    for (std::size_t i = 0; i < std::size(kCapabilityNames); ++i) {
      if (key == kCapabilityNames[i]) {
        f.capabilities[i] = value.Bool();
        break;
      }
    }
  });
}

template <class V>
void Read(V v, FileStruct& f) {
  v.Fields([&](std::string_view key, V value) {
    if (key == "kind") f.kind = value.Str();
    else if (key == "id") f.id = value.Str();
    else if (key == "name") f.name = value.Str();
    else if (key == "mimeType") f.mime_type = value.Str();
    else if (key == "description") f.description = value.Str();
    else if (key == "starred") f.starred = value.Bool();
    else if (key == "trashed") f.trashed = value.Bool();
    else if (key == "explicitlyTrashed") f.explicitly_trashed = value.Bool();
    else if (key == "parents") ReadStrings(value, f.parents);
    else if (key == "spaces") ReadStrings(value, f.spaces);
    else if (key == "permissionIds") ReadStrings(value, f.permission_ids);
    else if (key == "properties") ReadPairs(value, f.properties);
    else if (key == "exportLinks") ReadPairs(value, f.export_links);
    else if (key == "version") f.version = Int64(value.Str());
    else if (key == "size") f.size = Int64(value.Str());
    else if (key == "thumbnailVersion") f.thumbnail_version = Int64(value.Str());
    else if (key == "quotaBytesUsed") f.quota_bytes_used = Int64(value.Str());
    else if (key == "createdTime") f.created_time = ParseUtcDate(value.Str());
    else if (key == "modifiedTime") f.modified_time = ParseUtcDate(value.Str());
    else if (key == "viewedByMeTime") f.viewed_by_me_time = ParseUtcDate(value.Str());
    else if (key == "owners") value.Items([&](V u) { Read(u, f.owners.emplace_back()); });
    else if (key == "lastModifyingUser") Read(value, f.last_modifying_user);
    else if (key == "capabilities") ReadCapabilities(value, f);
    else if (key == "imageMediaMetadata") Read(value, f.image);
    else if (key == "webViewLink") f.web_view_link = value.Str();
    else if (key == "webContentLink") f.web_content_link = value.Str();
    else if (key == "iconLink") f.icon_link = value.Str();
    else if (key == "thumbnailLink") f.thumbnail_link = value.Str();
    else if (key == "md5Checksum") f.md5_checksum = value.Str();
    else if (key == "hasThumbnail") f.has_thumbnail = value.Bool();
    else if (key == "viewedByMe") f.viewed_by_me = value.Bool();
    else if (key == "shared") f.shared = value.Bool();
    else if (key == "ownedByMe") f.owned_by_me = value.Bool();
    else if (key == "viewersCanCopyContent") f.viewers_can_copy_content = value.Bool();
    else if (key == "folderColorRgb") f.folder_color_rgb = value.Str();
    else if (key == "originalFilename") f.original_filename = value.Str();
    else if (key == "fileExtension") f.file_extension = value.Str();
    else if (key == "headRevisionId") f.head_revision_id = value.Str();
  });
}

template <class V>
void Read(V v, FileListStruct& out) {
  v.Fields([&](std::string_view key, V value) {
    if (key == "kind") out.kind = value.Str();
    else if (key == "nextPageToken") out.next_page_token = value.Str();
    else if (key == "incompleteSearch") out.incomplete_search = value.Bool();
    else if (key == "files") value.Items([&](V file) { Read(file, out.files.emplace_back()); });
  });
}

}  // namespace bench
