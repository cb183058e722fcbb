/*
 * Answers Box requests from an in-memory map of items keyed by id; each item names its parent, so
 * the children of a folder are found by scanning the map. Requests come through the server's
 * handler into Answer, which takes the mutex once and holds it to the end; Upload and ItemJson run
 * under that lock and take none themselves. The methods the tests call take the same mutex, so a
 * test can change the tree between two pages of a listing. Request bodies are read with regular
 * expressions that pick out the few members needed, not with a JSON parser.
 */
#include "wrappers/tests/fake_box.h"

#include <algorithm>
#include <regex>
#include <string_view>
#include <vector>

namespace qz::testing {
namespace {

// `reason` serves as the JSON message and as the HTTP reason phrase. It goes into the JSON
// unescaped, so it must hold no quotes or backslashes.
ScriptedResponse Error(int status, const std::string& reason) {
  return ScriptedResponse::Json(
      R"({"type":"error","status":)" + std::to_string(status) + R"(,"message":")" + reason + "\"}",
      status, reason);
}

// Gives the first capture group of the first match, so `pattern` needs one. No match and an empty
// capture both give "".
std::string Match(const std::string& text, const std::regex& pattern) {
  std::smatch m;
  return std::regex_search(text, m, pattern) ? m[1].str() : "";
}

// The parts of a multipart body by their form-data name.
std::map<std::string, std::string> FormParts(const RecordedRequest& request) {
  std::map<std::string, std::string> parts;
  const std::string boundary =
      "--" + Match(request.Header("Content-Type"), std::regex("boundary=\"?([^\";]+)"));
  const std::string& body = request.body;
  std::size_t at = body.find(boundary);
  // Each round takes the text between two boundaries. The closing boundary has no successor, which
  // ends the loop.
  while (at != std::string::npos) {
    const std::size_t head = at + boundary.size() + 2;  // after CR LF
    const std::size_t next = body.find(boundary, head);
    if (next == std::string::npos) break;
    const std::size_t blank = body.find("\r\n\r\n", head);
    if (blank != std::string::npos && blank < next) {
      const std::string headers = body.substr(head, blank - head);
      const std::string name = Match(headers, std::regex("name=\"([^\"]*)\""));
      // The content starts after the four characters of the blank line and ends before the CR LF
      // that belongs to the next boundary: with `blank` at 50 and `next` at 60 it is the 4 bytes
      // from 54.
      parts[name] = body.substr(blank + 4, next - 2 - (blank + 4));
    }
    at = next;
  }
  return parts;
}

}  // namespace

FakeBox::FakeBox() {
  // The root's parent is empty, which is no item's id, so no folder listing gives the root.
  items_["0"] = Item("folder", "All Files", "");
  server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

FakeBox::~FakeBox() = default;

std::string FakeBox::Add(const std::string& parent, const std::string& type,
                         const std::string& name, const std::string& content, At at) {
  std::lock_guard lock(mutex_);
  const std::string id = std::to_string(next_id_++);
  items_[id] = Item(type, name, parent, content);
  // Front items get the ranks -1, -2 and so on while the others keep 0, so the one added at the
  // front last is listed first.
  if (at == At::kFront) items_[id].rank = --front_rank_;
  return id;
}

void FakeBox::Edit(const std::string& id, const std::function<void(Item&)>& edit) {
  std::lock_guard lock(mutex_);
  // `edit` runs with the mutex held and must not call back into the fake, as the mutex is not
  // recursive. An unknown id throws std::out_of_range.
  edit(items_.at(id));
}

void FakeBox::Remove(const std::string& id) {
  std::lock_guard lock(mutex_);
  items_.erase(id);
}

bool FakeBox::Has(const std::string& id) const {
  std::lock_guard lock(mutex_);
  return items_.count(id) != 0;
}

FakeBox::Item FakeBox::Get(const std::string& id) const {
  std::lock_guard lock(mutex_);
  return items_.at(id);
}

void FakeBox::SetEmptyUploadAnswer(bool empty) {
  std::lock_guard lock(mutex_);
  empty_upload_answer_ = empty;
}

void FakeBox::SetPageSize(int page_size) {
  std::lock_guard lock(mutex_);
  page_size_ = page_size;
}

void FakeBox::SetFailure(int status) {
  std::lock_guard lock(mutex_);
  failure_ = status;
}

// The caller holds the mutex and has made sure that `id` exists.
std::string FakeBox::ItemJson(const std::string& id) const {
  const Item& item = items_.at(id);
  std::string json =
      R"({"type":")" + item.type + R"(","id":")" + id + R"(","name":")" + item.name + "\"";
  if (item.type == "file") {
    json += R"(,"size":)" + std::to_string(item.content.size()) +
            R"(,"created_at":"2024-01-02T03:04:05Z","modified_at":")" + item.modified_at + "\"";
  }
  return json + R"(,"parent":{"type":"folder","id":")" + item.parent + "\"}}";
}

ScriptedResponse FakeBox::Answer(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  // Tested before the routes, so a request that gets the set failure leaves the tree as it was.
  if (failure_ != 0) return Error(failure_, "Internal Server Error");
  const std::string path = request.target.substr(0, request.target.find('?'));
  std::smatch m;
  if (request.method == "GET" &&
      std::regex_match(path, m, std::regex("/2.0/folders/(\\w+)/items"))) {
    if (!items_.count(m[1])) return Error(404, "Not Found");
    std::vector<std::pair<int, std::string>> listed;  // rank and id
    for (const auto& [id, item] : items_) {
      if (item.parent == m[1]) listed.emplace_back(item.rank, id);
    }
    // Pairs compare by rank, then by id as text, where "1000" comes before "101".
    std::sort(listed.begin(), listed.end());
    // A marker names the place of the page's first item in the listing order, which holds
    // whatever changes before the page is asked for.
    const std::string marker = Match(request.target, std::regex("[?&]marker=([^&]*)"));
    std::smatch place;
    auto at = listed.begin();
    if (std::regex_match(marker, place, std::regex("m(-?\\d+)_(\\w+)"))) {
      // With items 100, 101, 102 and pages of 2, the first page ends with marker "m0_102". An item
      // then added at the front has rank -1 and sorts before that place, so the second page still
      // starts at 102. If 102 is gone, the page starts at the item after it.
      at = std::lower_bound(listed.begin(), listed.end(),
                            std::pair<int, std::string>(std::stoi(place[1]), place[2]));
    } else if (!marker.empty()) {
      return Error(400, "Bad Request");
    }
    std::string entries;
    for (int i = 0; at != listed.end() && i < page_size_; ++i, ++at) {
      entries += (entries.empty() ? "" : ",") + ItemJson(at->second);
    }
    // `at` stands on the first item not given. A last page that is exactly full has reached the
    // end too, so its marker is empty.
    const std::string next =
        at == listed.end() ? "" : "m" + std::to_string(at->first) + "_" + at->second;
    return ScriptedResponse::Json(R"({"entries":[)" + entries + R"(],"limit":)" +
                                  std::to_string(page_size_) + R"(,"next_marker":")" + next +
                                  "\"}");
  }
  if (request.method == "POST" && path == "/2.0/folders") {
    const std::string name = Match(request.body, std::regex("\"name\"\\s*:\\s*\"([^\"]*)\""));
    const std::string parent =
        Match(request.body, std::regex("\"parent\"\\s*:\\s*\\{[^}]*\"id\"\\s*:\\s*\"([^\"]*)\""));
    if (!items_.count(parent)) return Error(404, "Not Found");
    const std::string id = std::to_string(next_id_++);
    items_[id] = Item("folder", name, parent);
    return ScriptedResponse::Json(ItemJson(id), 201, "Created");
  }
  if (request.method == "DELETE" &&
      std::regex_match(path, m, std::regex("/2.0/(files|folders)/(\\w+)"))) {
    const std::string id = m[2];
    // A folder asked for under /files, or a file under /folders, counts as not found.
    if (!items_.count(id) || (items_[id].type == "file") != (m[1] == "files")) {
      return Error(404, "Not Found");
    }
    bool has_children = false;
    for (const auto& [child, item] : items_) has_children |= item.parent == id;
    if (has_children && request.target.find("recursive=true") == std::string::npos) {
      return Error(400, "Bad Request");
    }
    // The list grows while it is walked, hence the index: push_back may move the elements. With
    // 101 in folder 100 and 102 in 101, it goes from 100 to 100, 101 and then 100, 101, 102.
    // Nothing is erased until the whole subtree is known.
    std::vector<std::string> doomed{id};
    for (std::size_t i = 0; i < doomed.size(); ++i) {
      for (const auto& [child, item] : items_) {
        if (item.parent == doomed[i]) doomed.push_back(child);
      }
    }
    for (const auto& gone : doomed) items_.erase(gone);
    return ScriptedResponse::Text(204, "No Content", "");
  }
  if (request.method == "GET" &&
      std::regex_match(path, m, std::regex("/2.0/files/(\\w+)/content"))) {
    if (!items_.count(m[1])) return Error(404, "Not Found");
    ScriptedResponse redirect = ScriptedResponse::Text(302, "Found", "");
    // The content takes a second request, which the /dl/ route below answers.
    redirect.headers.emplace_back("Location", server_.Url("/dl/" + m[1].str()));
    return redirect;
  }
  if (request.method == "GET" && std::regex_match(path, m, std::regex("/dl/(\\w+)"))) {
    if (!items_.count(m[1])) return Error(404, "Not Found");
    return ScriptedResponse::Text(200, "OK", items_[m[1]].content);
  }
  if (request.method == "POST" && path == "/api/2.0/files/content") return Upload(request, "");
  if (request.method == "POST" &&
      std::regex_match(path, m, std::regex("/api/2.0/files/(\\w+)/content"))) {
    return Upload(request, m[1]);
  }
  return Error(404, "Not Found");
}

ScriptedResponse FakeBox::Upload(const RecordedRequest& request, const std::string& version_of) {
  const auto parts = FormParts(request);
  if (!parts.count("attributes") || !parts.count("file")) return Error(400, "Bad Request");
  const std::string& attributes = parts.at("attributes");
  const std::string name = Match(attributes, std::regex("\"name\"\\s*:\\s*\"([^\"]*)\""));
  // An empty `version_of` means a new file, which needs an existing parent; otherwise it is the id
  // of the file that gets the new content.
  std::string id = version_of;
  if (id.empty()) {
    const std::string parent =
        Match(attributes, std::regex("\"parent\"\\s*:\\s*\\{[^}]*\"id\"\\s*:\\s*\"([^\"]*)\""));
    if (!items_.count(parent)) return Error(404, "Not Found");
    id = std::to_string(next_id_++);
    items_[id] = Item("file", name, parent);
  } else if (!items_.count(id)) {
    return Error(404, "Not Found");
  } else if (!name.empty()) {
    items_[id].name = name;  // a new version that names the file renames it
  }
  items_[id].content = parts.at("file");
  items_[id].modified_at = "2024-06-07T08:09:10Z";
  // The content is stored by now, so the upload has taken effect even though the answer lists no
  // entry.
  if (empty_upload_answer_) return ScriptedResponse::Json(R"({"total_count":0,"entries":[]})", 201);
  return ScriptedResponse::Json(R"({"total_count":1,"entries":[)" + ItemJson(id) + "]}", 201,
                                "Created");
}

}  // namespace qz::testing
