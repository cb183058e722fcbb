// Hand-written structs of the same file list, the members the registered types know, and their
// decoding by simdjson's on-demand API and by nlohmann/json: the baselines of the typed decode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

using StringPairs = std::vector<std::pair<std::string, std::string>>;

struct UserStruct {
  std::string kind, display_name, photo_link, permission_id, email_address;
  bool me = false;
};
struct LocationStruct {
  double latitude = 0, longitude = 0, altitude = 0;
};
struct ImageStruct {
  std::int32_t width = 0, height = 0, rotation = 0, iso_speed = 0;
  LocationStruct location;
  std::string camera_make, camera_model, time;
  double exposure_time = 0, aperture = 0, focal_length = 0;
  bool flash_used = false;
};
// The capabilities the registered type knows, in its order.
inline constexpr std::string_view kCapabilityNames[] = {
    "canEdit", "canCopy", "canComment", "canShare", "canDownload", "canRename", "canTrash",
    "canDelete", "canAcceptOwnership", "canAddChildren", "canAddMyDriveParent",
    "canChangeCopyRequiresWriterPermission", "canChangeViewersCanCopyContent", "canListChildren",
    "canModifyContent", "canModifyContentRestriction", "canMoveChildrenWithinDrive",
    "canMoveItemOutOfDrive", "canMoveItemWithinDrive", "canReadRevisions", "canRemoveChildren",
    "canRemoveMyDriveParent", "canUntrash", "canMoveItemIntoTeamDrive", "canMoveTeamDriveItem",
    "canReadTeamDrive"};
struct FileStruct {
  std::string kind, id, name, mime_type, description, web_view_link, icon_link, md5_checksum,
      folder_color_rgb, thumbnail_link, original_filename, file_extension, head_revision_id,
      web_content_link;
  bool starred = false, trashed = false, explicitly_trashed = false, viewers_can_copy_content = false,
       has_thumbnail = false, viewed_by_me = false, shared = false, owned_by_me = false;
  std::vector<std::string> parents, spaces, permission_ids;
  StringPairs properties, export_links;
  std::int64_t version = 0, size = 0, thumbnail_version = 0, quota_bytes_used = 0;
  double created_time = 0, modified_time = 0, viewed_by_me_time = 0;  // days since 1899-12-30, UTC
  std::vector<UserStruct> owners;
  UserStruct last_modifying_user;
  bool capabilities[std::size(kCapabilityNames)] = {};
  ImageStruct image;
};
struct FileListStruct {
  std::string kind, next_page_token;
  bool incomplete_search = false;
  std::vector<FileStruct> files;
};

// The input must be followed by simdjson::SIMDJSON_PADDING readable bytes. Returns false when
// the text is not a file list.
bool DecodeWithSimdjson(std::string_view padded_json, FileListStruct& out);
// Parses into nlohmann/json's document, then fills the structs from it.
bool DecodeWithNlohmann(std::string_view json, FileListStruct& out);

}  // namespace bench
