/*
 * Answers Drive requests from a map of items keyed by id, where a folder is simply an item that
 * others name as their parent. The server's handler passes each request to Answer, which first
 * looks for a set failure, then tries the routes in turn by method and path, and ends in a 404
 * when none fits. Tests and the handler share the items, so the methods that tests reach them
 * through take the mutex, as Answer does for the whole request. ItemJson takes no lock and must be
 * called with it held.
 */
#include "wrappers/tests/fake_drive.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <utility>
#include <vector>

#include "wrappers/tests/fake_request_text.h"

namespace qz::testing {
namespace {

struct Part {
  // Begins with the boundary line itself, since the text is cut from where the boundary was found;
  // a header is searched for anywhere in it.
  std::string headers;
  std::string body;
};

// The parts of a multipart body, in order.
std::vector<Part> Parts(const RecordedRequest& request) {
  std::vector<Part> parts;
  const std::string boundary =
      "--" + FirstMatch(request.Header("Content-Type"), "boundary=\"?([^\";]+)");
  const std::string& body = request.body;
  std::size_t at = body.find(boundary);
  // A boundary opens a part that runs to the next one. The closing boundary has none after it,
  // which ends the loop.
  while (at != std::string::npos) {
    const std::size_t next = body.find(boundary, at + boundary.size());
    if (next == std::string::npos) break;
    const std::size_t blank = body.find("\r\n\r\n", at);
    if (blank != std::string::npos && blank < next) {
      // The 4 skips the "\r\n\r\n" after the headers; the 2 leaves out the line break before the
      // next boundary, which belongs to the delimiter and not to the content.
      parts.push_back(
          {body.substr(at, blank - at), body.substr(blank + 4, next - 2 - (blank + 4))});
    }
    at = next;
  }
  return parts;
}

}  // namespace

FakeDrive::FakeDrive() {
  server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

FakeDrive::~FakeDrive() = default;

std::string FakeDrive::Add(Item item, At at) {
  std::lock_guard lock(mutex_);
  // Front ranks count down from 0: the first such item gets -1, the next -2, so the latest one
  // sorts ahead of the others and of items with the default rank 0.
  if (at == At::kFront) item.rank = --front_rank_;
  const std::string id = "id" + std::to_string(next_id_++);
  items_[id] = std::move(item);
  return id;
}

bool FakeDrive::Has(const std::string& id) const {
  std::lock_guard lock(mutex_);
  return items_.count(id) != 0;
}

FakeDrive::Item FakeDrive::Get(const std::string& id) const {
  std::lock_guard lock(mutex_);
  // Throws std::out_of_range for an unknown id. The result is a copy, so later requests do not
  // change it.
  return items_.at(id);
}

void FakeDrive::Edit(const std::string& id, const std::function<void(Item&)>& edit) {
  std::lock_guard lock(mutex_);
  // Runs with the mutex held, so `edit` must not call methods of this fake that lock it.
  edit(items_.at(id));
}

void FakeDrive::SetPageSize(int page_size) {
  std::lock_guard lock(mutex_);
  page_size_ = page_size;
}

void FakeDrive::SetFailure(int status) {
  std::lock_guard lock(mutex_);
  failure_ = status;
}

std::string FakeDrive::ItemJson(const std::string& id) const {
  const Item& item = items_.at(id);
  std::string json =
      R"({"id":")" + id + R"(","name":")" + item.name + R"(","mimeType":")" + item.mime_type + "\"";
  // True unless the type starts with the Google Apps prefix. The size is a JSON string: content
  // "abc" gives "size":"3".
  const bool has_size = item.mime_type.rfind("application/vnd.google-apps.", 0) != 0;
  if (has_size) json += R"(,"size":")" + std::to_string(item.content.size()) + "\"";
  if (item.has_created) json += R"(,"createdTime":"2024-01-02T03:04:05.000Z")";
  return json + R"(,"modifiedTime":")" + item.modified + "\"}";
}

ScriptedResponse FakeDrive::Answer(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  if (failure_ != 0) return GoogleError(failure_, "Internal Server Error");
  const std::string& target = request.target;
  const std::string path = target.substr(0, target.find('?'));
  std::smatch m;
  if (request.method == "GET" && path == "/drive/v3/files") {
    const std::string query = QueryValue(target, "q");
    std::smatch q;
    if (!std::regex_match(query, q, std::regex("'(\\w+)' in parents and trashed = false"))) {
      return GoogleError(400, "Bad Request");
    }
    std::vector<std::pair<int, std::string>> listed;  // rank and id
    for (const auto& [id, item] : items_) {
      if (item.parent == q[1] && !item.trashed) listed.emplace_back(item.rank, id);
    }
    // Pairs compare by rank, then by id as text. As ids start at "id100", text order is creation
    // order up to "id999".
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> files;
    for (const auto& [rank, id] : listed) files.push_back(ItemJson(id));
    return GooglePage(R"("kind":"drive#fileList",)", "files", files, page_size_, target);
  }
  if (request.method == "POST" && path == "/drive/v3/files") {
    const std::string id = "id" + std::to_string(next_id_++);
    items_[id] = Item{JsonString(request.body, "name"), JsonString(request.body, "mimeType"),
                      FirstMatch(request.body, "\"parents\"\\s*:\\s*\\[\\s*\"([^\"]*)\"")};
    return ScriptedResponse::Json(ItemJson(id));
  }
  if (request.method == "POST" && path == "/upload/drive/v3/files") {
    const auto parts = Parts(request);
    if (QueryValue(target, "uploadType") != "multipart" || parts.size() != 2) {
      return GoogleError(400, "Bad Request");
    }
    const std::string id = "id" + std::to_string(next_id_++);
    // The first part is the JSON metadata, the second the content. The type comes from the second
    // part's own header, not from the metadata.
    items_[id] =
        Item{JsonString(parts[0].body, "name"),
             FirstMatch(parts[1].headers, "Content-Type:\\s*([^\r]*)"),
             FirstMatch(parts[0].body, "\"parents\"\\s*:\\s*\\[\\s*\"([^\"]*)\""), parts[1].body};
    return ScriptedResponse::Json(ItemJson(id));
  }
  if (request.method == "PATCH" &&
      std::regex_match(path, m, std::regex("/upload/drive/v3/files/(\\w+)"))) {
    if (!items_.count(m[1])) return GoogleError(404, "Not Found");
    if (QueryValue(target, "uploadType") != "media") return GoogleError(400, "Bad Request");
    // Name, type and parent stay as they were; the new time is later than an item's default one,
    // so the change can be seen.
    Item& item = items_[m[1]];
    item.content = request.body;
    item.modified = "2024-06-07T08:09:10.000Z";
    return ScriptedResponse::Json(ItemJson(m[1]));
  }
  if (request.method == "GET" &&
      std::regex_match(path, m, std::regex("/download/drive/v3/files/(\\w+)"))) {
    if (!items_.count(m[1])) return GoogleError(404, "Not Found");
    return ScriptedResponse::Text(200, "OK", items_[m[1]].content);
  }
  if (request.method == "DELETE" &&
      std::regex_match(path, m, std::regex("/drive/v3/files/(\\w+)"))) {
    if (!items_.count(m[1])) return GoogleError(404, "Not Found");
    std::vector<std::string> doomed{m[1]};
    // The list grows while it is walked: deleting id100, which holds id101, which holds id102,
    // adds id101 in the first round and id102 in the second. Erasing waits until the walk is over,
    // as the inner loop is still iterating over the map.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
      for (const auto& [child, item] : items_) {
        if (item.parent == doomed[i]) doomed.push_back(child);
      }
    }
    for (const auto& gone : doomed) items_.erase(gone);
    return ScriptedResponse::Text(204, "No Content", "");
  }
  return GoogleError(404, "Not Found");
}

}  // namespace qz::testing
