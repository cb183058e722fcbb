// Which JSON member fills which struct field, for any reader. A reader's value type V offers
// Str(), Bool(), Int(), Double(), Items(f) (f(value) per list item), Fields(f) (f(key, value) per
// member, the key compared with `==` against the names, the reader's own way) and Entries(f)
// (f(text, value) per member of a map, the key unescaped).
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
  v.Entries([&](std::string_view key, V value) { out.emplace_back(key, value.Str()); });
}

// One member a line, read as a table.
// clang-format off
template <class V>
void Read(V v, UserStruct& u) {
  v.Fields([&](auto key, V value) {
    if (key == "displayName") u.display_name = value.Str();
    else if (key == "emailAddress") u.email_address = value.Str();
    else if (key == "kind") u.kind = value.Str();
    else if (key == "me") u.me = value.Bool();
    else if (key == "permissionId") u.permission_id = value.Str();
    else if (key == "photoLink") u.photo_link = value.Str();
  });
}

template <class V>
void Read(V v, PermissionDetailsStruct& d) {
  v.Fields([&](auto key, V value) {
    if (key == "inherited") d.inherited = value.Bool();
    else if (key == "inheritedFrom") d.inherited_from = value.Str();
    else if (key == "permissionType") d.permission_type = value.Str();
    else if (key == "role") d.role = value.Str();
  });
}

template <class V>
void Read(V v, PermissionStruct& p) {
  v.Fields([&](auto key, V value) {
    if (key == "allowFileDiscovery") p.allow_file_discovery = value.Bool();
    else if (key == "deleted") p.deleted = value.Bool();
    else if (key == "displayName") p.display_name = value.Str();
    else if (key == "emailAddress") p.email_address = value.Str();
    else if (key == "id") p.id = value.Str();
    else if (key == "kind") p.kind = value.Str();
    else if (key == "permissionDetails")
      value.Items([&](V d) { Read(d, p.permission_details.emplace_back()); });
    else if (key == "photoLink") p.photo_link = value.Str();
    else if (key == "role") p.role = value.Str();
    else if (key == "type") p.type = value.Str();
  });
}

template <class V>
void Read(V v, LocationStruct& l) {
  v.Fields([&](auto key, V value) {
    if (key == "altitude") l.altitude = value.Double();
    else if (key == "latitude") l.latitude = value.Double();
    else if (key == "longitude") l.longitude = value.Double();
  });
}

template <class V>
void Read(V v, ImageStruct& image) {
  v.Fields([&](auto key, V value) {
    if (key == "aperture") image.aperture = value.Double();
    else if (key == "cameraMake") image.camera_make = value.Str();
    else if (key == "cameraModel") image.camera_model = value.Str();
    else if (key == "exposureMode") image.exposure_mode = value.Str();
    else if (key == "exposureTime") image.exposure_time = value.Double();
    else if (key == "flashUsed") image.flash_used = value.Bool();
    else if (key == "focalLength") image.focal_length = value.Double();
    else if (key == "height") image.height = static_cast<std::int32_t>(value.Int());
    else if (key == "isoSpeed") image.iso_speed = static_cast<std::int32_t>(value.Int());
    else if (key == "lens") image.lens = value.Str();
    else if (key == "location") Read(value, image.location);
    else if (key == "maxApertureValue") image.max_aperture_value = value.Double();
    else if (key == "meteringMode") image.metering_mode = value.Str();
    else if (key == "rotation") image.rotation = static_cast<std::int32_t>(value.Int());
    else if (key == "sensor") image.sensor = value.Str();
    else if (key == "time") image.time = value.Str();
    else if (key == "whiteBalance") image.white_balance = value.Str();
    else if (key == "width") image.width = static_cast<std::int32_t>(value.Int());
  });
}

template <class V>
void ReadCapabilities(V v, FileStruct& f) {
  v.Fields([&](auto key, V value) {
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
  v.Fields([&](auto key, V value) {
    if (key == "capabilities") ReadCapabilities(value, f);
    else if (key == "copyRequiresWriterPermission")
      f.copy_requires_writer_permission = value.Bool();
    else if (key == "createdTime") f.created_time = ParseUtcDate(value.Str());
    else if (key == "description") f.description = value.Str();
    else if (key == "explicitlyTrashed") f.explicitly_trashed = value.Bool();
    else if (key == "exportLinks") ReadPairs(value, f.export_links);
    else if (key == "fileExtension") f.file_extension = value.Str();
    else if (key == "folderColorRgb") f.folder_color_rgb = value.Str();
    else if (key == "fullFileExtension") f.full_file_extension = value.Str();
    else if (key == "hasThumbnail") f.has_thumbnail = value.Bool();
    else if (key == "headRevisionId") f.head_revision_id = value.Str();
    else if (key == "iconLink") f.icon_link = value.Str();
    else if (key == "id") f.id = value.Str();
    else if (key == "imageMediaMetadata") Read(value, f.image_media_metadata);
    else if (key == "isAppAuthorized") f.is_app_authorized = value.Bool();
    else if (key == "kind") f.kind = value.Str();
    else if (key == "lastModifyingUser") Read(value, f.last_modifying_user);
    else if (key == "md5Checksum") f.md5_checksum = value.Str();
    else if (key == "mimeType") f.mime_type = value.Str();
    else if (key == "modifiedByMe") f.modified_by_me = value.Bool();
    else if (key == "modifiedByMeTime") f.modified_by_me_time = ParseUtcDate(value.Str());
    else if (key == "modifiedTime") f.modified_time = ParseUtcDate(value.Str());
    else if (key == "name") f.name = value.Str();
    else if (key == "originalFilename") f.original_filename = value.Str();
    else if (key == "ownedByMe") f.owned_by_me = value.Bool();
    else if (key == "owners") value.Items([&](V u) { Read(u, f.owners.emplace_back()); });
    else if (key == "parents") ReadStrings(value, f.parents);
    else if (key == "permissionIds") ReadStrings(value, f.permission_ids);
    else if (key == "permissions")
      value.Items([&](V p) { Read(p, f.permissions.emplace_back()); });
    else if (key == "properties") ReadPairs(value, f.properties);
    else if (key == "quotaBytesUsed") f.quota_bytes_used = Int64(value.Str());
    else if (key == "shared") f.shared = value.Bool();
    else if (key == "size") f.size = Int64(value.Str());
    else if (key == "spaces") ReadStrings(value, f.spaces);
    else if (key == "starred") f.starred = value.Bool();
    else if (key == "thumbnailLink") f.thumbnail_link = value.Str();
    else if (key == "thumbnailVersion") f.thumbnail_version = Int64(value.Str());
    else if (key == "trashed") f.trashed = value.Bool();
    else if (key == "version") f.version = Int64(value.Str());
    else if (key == "viewedByMe") f.viewed_by_me = value.Bool();
    else if (key == "viewedByMeTime") f.viewed_by_me_time = ParseUtcDate(value.Str());
    else if (key == "viewersCanCopyContent") f.viewers_can_copy_content = value.Bool();
    else if (key == "webContentLink") f.web_content_link = value.Str();
    else if (key == "webViewLink") f.web_view_link = value.Str();
    else if (key == "writersCanShare") f.writers_can_share = value.Bool();
  });
}

template <class V>
void Read(V v, FileListStruct& out) {
  v.Fields([&](auto key, V value) {
    if (key == "files") value.Items([&](V file) { Read(file, out.files.emplace_back()); });
    else if (key == "incompleteSearch") out.incomplete_search = value.Bool();
    else if (key == "kind") out.kind = value.Str();
    else if (key == "nextPageToken") out.next_page_token = value.Str();
  });
}

// clang-format on

}  // namespace bench
