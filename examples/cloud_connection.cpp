#include "cloud_connection.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "core/QZ.Connection.DataTypes.h"
#include "core/http/json_decode.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/date_time.h"

namespace examples {
namespace {

// The stand-in's sample answers: a Drive file list, the Dropbox root and its folder /Photos, and
// what Dropbox answers for a path that names nothing.
constexpr char kDriveFiles[] = R"({"kind": "drive#fileList", "files": [
  {"kind": "drive#file", "id": "1a2b3c", "name": "report.pdf", "mimeType": "application/pdf"},
  {"kind": "drive#file", "id": "4d5e6f", "name": "Budget 2025",
   "mimeType": "application/vnd.google-apps.spreadsheet"}]})";
constexpr char kDropBoxFolder[] = R"({"entries": [
  {".tag": "folder", "name": "Photos", "path_lower": "/photos", "path_display": "/Photos",
   "id": "id:a1"},
  {".tag": "file", "name": "notes.txt", "path_lower": "/notes.txt", "path_display": "/notes.txt",
   "id": "id:b2", "client_modified": "2025-03-01T10:20:30Z",
   "server_modified": "2025-03-01T10:20:31Z", "rev": "015f", "size": 1234}],
  "cursor": "c1", "has_more": false})";
constexpr char kDropBoxPhotos[] = R"({"entries": [
  {".tag": "file", "name": "beach.jpg", "path_lower": "/photos/beach.jpg",
   "path_display": "/Photos/beach.jpg", "id": "id:c3", "client_modified": "2025-06-01T08:00:00Z",
   "server_modified": "2025-06-01T08:00:01Z", "rev": "0160", "size": 204800}],
  "cursor": "c2", "has_more": false})";
constexpr char kDropBoxNotFound[] = R"({"error_summary": "path/not_found/", )"
                                    R"("error": {".tag": "path", "path": {".tag": "not_found"}}})";

// The text as bytes with room for what TQZJson::DecodeJson reads past them, so that it decodes
// them where they lie.
qz::rtl::Bytes BytesOf(std::string_view text) {
  qz::rtl::Bytes bytes;
  bytes.reserve(text.size() + qz::TQZJson::kDecodePadding);
  bytes.assign(text.begin(), text.end());
  return bytes;
}

// The "path" member of a Dropbox argument body; "" when it has none.
std::string ArgumentPath(const std::string& body) {
  qz::QZMap<qz::QZAny> members;
  qz::TQZJson::DecodeJson(BytesOf(body), members);
  if (!members.ContainsKey("path")) return "";
  qz::QZString path;
  qz::TQZJson::DecodeJson(BytesOf(members["path"].Json()), path);
  return path.ValueOrDefault("");
}

// A folder named by its path or its id ("id:a1" is /Photos); Dropbox compares paths without
// regard to case.
StandInAnswer ListDropBoxFolder(std::string path) {
  std::ranges::transform(path, path.begin(), [](unsigned char c) { return std::tolower(c); });
  if (path.empty()) return {200, kDropBoxFolder};
  if (path == "/photos" || path == "id:a1") return {200, kDropBoxPhotos};
  return {409, kDropBoxNotFound};
}

StandInAnswer AnswerSample(const StandInRequest& request) {
  const std::string_view target = request.target;
  if (target.starts_with("/drive/v3/files")) return {200, kDriveFiles};
  if (target == "/2/files/list_folder") return ListDropBoxFolder(ArgumentPath(request.body));
  return {404, R"({"error": "the stand-in server knows only the examples' requests"})"};
}

}  // namespace

std::string Environment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

std::string CloudConnection::Connect(qz::TQZRestService& service, const char* token_variable,
                                     std::initializer_list<const char*> hosts) {
  // The service asks for a client id and a redirect URL before it looks at the token; a token
  // given here is not refreshed, so these are never sent.
  service.SetClientId("example-client");
  if (service.GetRedirectUrl().empty()) service.SetRedirectUrl("http://localhost");
  const double far_future = qz::rtl::EncodeDate(2200, 1, 1);
  const std::string token = Environment(token_variable, "");
  if (!token.empty()) {
    service.State().SetToken(token, "", far_future);
    return std::string("the service itself (") + token_variable + ")";
  }
  if (!stand_in_) stand_in_ = std::make_unique<StandInServer>(AnswerSample);
  for (const char* host : hosts) service.Http().SetHostOverride(host, stand_in_->Address());
  service.State().SetToken("stand-in-token", "", far_future);
  return "a stand-in server at " + stand_in_->Address() + " (set " + token_variable +
         " to reach the service)";
}

}  // namespace examples
