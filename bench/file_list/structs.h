// Hand-written structs of the same file list and their decoding with simdjson's on-demand API:
// the speed baseline of the typed decode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bench {

struct UserStruct {
  std::string kind, display_name, photo_link, permission_id, email_address;
  bool me = false;
};
struct LocationStruct {
  double latitude = 0, longitude = 0, altitude = 0;
};
struct ImageStruct {
  std::int32_t width = 0, height = 0, rotation = 0;
  LocationStruct location;
  std::string camera_make;
  double exposure_time = 0;
};
struct ContentStruct {
  enum Tag { kNone, kText, kBinary, kFolder } tag = kNone;
  std::string text, encoding;
  std::int64_t size = 0;
};
struct FileStruct {
  std::string kind, id, name, mime_type, description, web_view_link, icon_link, md5_checksum;
  bool starred = false, trashed = false, viewers_can_copy_content = false;
  std::vector<std::string> parents, spaces;
  std::unordered_map<std::string, std::string> properties;
  std::int64_t version = 0, size = 0;
  double created_time = 0, modified_time = 0;
  std::vector<UserStruct> owners;
  UserStruct last_modifying_user;
  bool capabilities[8] = {};
  ImageStruct image;
  ContentStruct content;
};
struct FileListStruct {
  std::string kind, next_page_token;
  bool incomplete_search = false;
  std::vector<FileStruct> files;
};

// Returns false when the text is not a file list.
bool DecodeWithSimdjson(std::string_view json, FileListStruct& out);

}  // namespace bench
