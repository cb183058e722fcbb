#include "bench/file_list/structs.h"

#include <simdjson.h>

#include <charconv>
#include <memory>

#include "core/http/rfc3339.h"

namespace bench {
namespace {

namespace od = simdjson::ondemand;

std::string_view Str(od::value v) { return std::string_view(v.get_string()); }
std::int64_t Int64(std::string_view text) {
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void Decode(od::object o, UserStruct& u) {
  for (auto field : o) {
    const std::string_view key = field.unescaped_key();
    od::value v = field.value();
    if (key == "kind")
      u.kind = Str(v);
    else if (key == "displayName")
      u.display_name = Str(v);
    else if (key == "photoLink")
      u.photo_link = Str(v);
    else if (key == "me")
      u.me = v.get_bool();
    else if (key == "permissionId")
      u.permission_id = Str(v);
    else if (key == "emailAddress")
      u.email_address = Str(v);
  }
}

void Decode(od::object o, ImageStruct& image) {
  for (auto field : o) {
    const std::string_view key = field.unescaped_key();
    od::value v = field.value();
    if (key == "width")
      image.width = static_cast<std::int32_t>(std::int64_t(v.get_int64()));
    else if (key == "height")
      image.height = static_cast<std::int32_t>(std::int64_t(v.get_int64()));
    else if (key == "rotation")
      image.rotation = static_cast<std::int32_t>(std::int64_t(v.get_int64()));
    else if (key == "cameraMake")
      image.camera_make = Str(v);
    else if (key == "exposureTime")
      image.exposure_time = v.get_double();
    else if (key == "location") {
      for (auto lf : v.get_object()) {
        const std::string_view lk = lf.unescaped_key();
        const double d = lf.value().get_double();
        if (lk == "latitude")
          image.location.latitude = d;
        else if (lk == "longitude")
          image.location.longitude = d;
        else if (lk == "altitude")
          image.location.altitude = d;
      }
    }
  }
}

void Decode(od::object o, ContentStruct& c) {
  for (auto field : o) {
    const std::string_view key = field.unescaped_key();
    od::value v = field.value();
    if (key == ".tag") {
      const std::string_view tag = Str(v);
      c.tag = tag == "text"     ? ContentStruct::kText
              : tag == "binary" ? ContentStruct::kBinary
                                : ContentStruct::kFolder;
    } else if (key == "text")
      c.text = Str(v);
    else if (key == "size")
      c.size = Int64(Str(v));
    else if (key == "encoding")
      c.encoding = Str(v);
  }
}

void Decode(od::object o, FileStruct& f) {
  for (auto field : o) {
    const std::string_view key = field.unescaped_key();
    od::value v = field.value();
    if (key == "kind")
      f.kind = Str(v);
    else if (key == "id")
      f.id = Str(v);
    else if (key == "name")
      f.name = Str(v);
    else if (key == "mimeType")
      f.mime_type = Str(v);
    else if (key == "description")
      f.description = Str(v);
    else if (key == "starred")
      f.starred = v.get_bool();
    else if (key == "trashed")
      f.trashed = v.get_bool();
    else if (key == "parents")
      for (auto p : v.get_array()) f.parents.emplace_back(Str(p.value()));
    else if (key == "spaces")
      for (auto p : v.get_array()) f.spaces.emplace_back(Str(p.value()));
    else if (key == "properties") {
      for (auto pf : v.get_object()) {
        std::string k(std::string_view(pf.unescaped_key()));
        f.properties[std::move(k)] = Str(pf.value());
      }
    } else if (key == "version")
      f.version = Int64(Str(v));
    else if (key == "size")
      f.size = Int64(Str(v));
    else if (key == "createdTime")
      f.created_time = qz::TQZRfc3339::Parse(Str(v));
    else if (key == "modifiedTime")
      f.modified_time = qz::TQZRfc3339::Parse(Str(v));
    else if (key == "owners") {
      for (auto u : v.get_array()) Decode(u.get_object(), f.owners.emplace_back());
    } else if (key == "lastModifyingUser")
      Decode(v.get_object(), f.last_modifying_user);
    else if (key == "capabilities") {
      int i = 0;
      for (auto cf : v.get_object()) f.capabilities[i++ & 7] = cf.value().get_bool();
    } else if (key == "imageMediaMetadata")
      Decode(v.get_object(), f.image);
    else if (key == "webViewLink")
      f.web_view_link = Str(v);
    else if (key == "iconLink")
      f.icon_link = Str(v);
    else if (key == "md5Checksum")
      f.md5_checksum = Str(v);
    else if (key == "content")
      Decode(v.get_object(), f.content);
    else if (key == "viewersCanCopyContent")
      f.viewers_can_copy_content = v.get_bool();
  }
}

}  // namespace

bool DecodeWithSimdjson(std::string_view json, FileListStruct& out) {
  static thread_local od::parser parser;
  simdjson::padded_string padded(json);
  try {
    od::document doc = parser.iterate(padded);
    for (auto field : doc.get_object()) {
      const std::string_view key = field.unescaped_key();
      od::value v = field.value();
      if (key == "kind")
        out.kind = Str(v);
      else if (key == "nextPageToken")
        out.next_page_token = Str(v);
      else if (key == "incompleteSearch")
        out.incomplete_search = v.get_bool();
      else if (key == "files") {
        for (auto file : v.get_array()) Decode(file.get_object(), out.files.emplace_back());
      }
    }
    return true;
  } catch (const simdjson::simdjson_error&) {
    return false;
  }
}

}  // namespace bench
