// Hand-written structs of a Drive files.list answer, as a user of a JSON library would declare
// them: the members of the generated Drive types (qz::google::drive::TQZFileList and what it
// holds) that a files.list page carries, with their kinds. Decoded by simdjson's on-demand API and
// by nlohmann/json: the baselines of the typed decode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

using StringPairs = std::vector<std::pair<std::string, std::string>>;

struct UserStruct {
  std::string display_name, email_address, kind, permission_id, photo_link;
  bool me = false;
};
struct PermissionDetailsStruct {
  std::string inherited_from, permission_type, role;
  bool inherited = false;
};
struct PermissionStruct {
  std::string display_name, email_address, id, kind, photo_link, role, type;
  bool allow_file_discovery = false, deleted = false;
  std::vector<PermissionDetailsStruct> permission_details;
};
struct LocationStruct {
  double altitude = 0, latitude = 0, longitude = 0;
};
struct ImageStruct {
  double aperture = 0, exposure_time = 0, focal_length = 0, max_aperture_value = 0;
  std::string camera_make, camera_model, exposure_mode, lens, metering_mode, sensor, time,
      white_balance;
  bool flash_used = false;
  std::int32_t height = 0, iso_speed = 0, rotation = 0, width = 0;
  LocationStruct location;
};
// The file capabilities the Drive type declares, in its order.
inline constexpr std::string_view kCapabilityNames[] = {"canAddChildren",
                                                        "canAddFolderFromAnotherDrive",
                                                        "canAddMyDriveParent",
                                                        "canChangeCopyRequiresWriterPermission",
                                                        "canChangeViewersCanCopyContent",
                                                        "canComment",
                                                        "canCopy",
                                                        "canDelete",
                                                        "canDeleteChildren",
                                                        "canDownload",
                                                        "canEdit",
                                                        "canListChildren",
                                                        "canModifyContent",
                                                        "canModifyContentRestriction",
                                                        "canMoveChildrenOutOfDrive",
                                                        "canMoveChildrenOutOfTeamDrive",
                                                        "canMoveChildrenWithinDrive",
                                                        "canMoveChildrenWithinTeamDrive",
                                                        "canMoveItemIntoTeamDrive",
                                                        "canMoveItemOutOfDrive",
                                                        "canMoveItemOutOfTeamDrive",
                                                        "canMoveItemWithinDrive",
                                                        "canMoveItemWithinTeamDrive",
                                                        "canMoveTeamDriveItem",
                                                        "canReadDrive",
                                                        "canReadRevisions",
                                                        "canReadTeamDrive",
                                                        "canRemoveChildren",
                                                        "canRemoveMyDriveParent",
                                                        "canRename",
                                                        "canShare",
                                                        "canTrash",
                                                        "canTrashChildren",
                                                        "canUntrash"};
struct FileStruct {
  std::string description, file_extension, folder_color_rgb, full_file_extension, head_revision_id,
      icon_link, id, kind, md5_checksum, mime_type, name, original_filename, thumbnail_link,
      web_content_link, web_view_link;
  bool copy_requires_writer_permission = false, explicitly_trashed = false, has_thumbnail = false,
       is_app_authorized = false, modified_by_me = false, owned_by_me = false, shared = false,
       starred = false, trashed = false, viewed_by_me = false, viewers_can_copy_content = false,
       writers_can_share = false;
  std::vector<std::string> parents, permission_ids, spaces;
  StringPairs export_links, properties;
  std::int64_t quota_bytes_used = 0, size = 0, thumbnail_version = 0, version = 0;
  // Days since 1899-12-30, UTC.
  double created_time = 0, modified_by_me_time = 0, modified_time = 0, viewed_by_me_time = 0;
  std::vector<UserStruct> owners;
  std::vector<PermissionStruct> permissions;
  UserStruct last_modifying_user;
  bool capabilities[std::size(kCapabilityNames)] = {};
  ImageStruct image_media_metadata;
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
