#include "wrappers/tests/fake_dropbox.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <utility>

#include "wrappers/tests/fake_request_text.h"

namespace qz::testing {
namespace {

ScriptedResponse Error(int status, const std::string& reason, const std::string& summary) {
  return ScriptedResponse::Json(R"({"error_summary":")" + summary + R"(","error":{}})", status,
                                reason);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The argument of a request: its JSON body, or the "arg" query parameter of a content request.
std::string Argument(const RecordedRequest& request) {
  const std::string query = FirstMatch(request.target, "[?&]arg=([^&]*)");
  return query.empty() ? request.body : QueryDecoded(query);
}

std::string ArgPath(const std::string& arg) { return JsonString(arg, "path"); }

std::string ParentOf(const std::string& lower_path) {
  return lower_path.substr(0, lower_path.rfind('/'));
}

}  // namespace

FakeDropBox::FakeDropBox() {
  server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

FakeDropBox::~FakeDropBox() = default;

void FakeDropBox::Add(Item item) {
  std::lock_guard lock(mutex_);
  items_[Lower(item.display_path)] = std::move(item);
}

bool FakeDropBox::Has(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return items_.count(Lower(path)) != 0;
}

FakeDropBox::Item FakeDropBox::Get(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return items_.at(Lower(path));
}

void FakeDropBox::SetPageSize(int page_size) {
  std::lock_guard lock(mutex_);
  page_size_ = page_size;
}

void FakeDropBox::SetFailure(int status) {
  std::lock_guard lock(mutex_);
  failure_ = status;
}

std::string FakeDropBox::MetadataJson(const Item& item, bool tagged) const {
  const std::string lower = Lower(item.display_path);
  std::string json = "{";
  if (tagged) json += std::string(R"(".tag":")") + (item.folder ? "folder" : "file") + "\",";
  json += R"("name":)" + JsonQuote(item.display_path.substr(item.display_path.rfind('/') + 1)) +
          R"(,"path_lower":)" + JsonQuote(lower);
  if (!item.hide_display) json += R"(,"path_display":)" + JsonQuote(item.display_path);
  json += R"(,"id":)" + JsonQuote("id:" + lower);
  if (!item.folder) {
    json += R"(,"client_modified":")" + item.modified + R"(","server_modified":")" + item.modified +
            R"(","rev":"a1","size":)" + std::to_string(item.content.size());
  }
  return json + "}";
}

ScriptedResponse FakeDropBox::ListPage(const std::string& path, int first) const {
  std::string entries;
  int position = 0;
  bool more = false;
  for (const auto& [key, item] : items_) {
    if (ParentOf(key) != path) continue;
    if (position == first + page_size_) {
      more = true;
      break;
    }
    if (position++ >= first) entries += (entries.empty() ? "" : ",") + MetadataJson(item, true);
  }
  return ScriptedResponse::Json(R"({"entries":[)" + entries + R"(],"cursor":)" +
                                JsonQuote(std::to_string(position) + ":" + path) +
                                R"(,"has_more":)" + (more ? "true" : "false") + "}");
}

ScriptedResponse FakeDropBox::Answer(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  if (failure_ != 0) return Error(failure_, "Internal Server Error", "internal/");
  const std::string route = request.target.substr(0, request.target.find('?'));
  const std::string arg = Argument(request);
  const std::string path = Lower(ArgPath(arg));
  if (route == "/2/files/list_folder") {
    if (!path.empty() && (!items_.count(path) || !items_[path].folder)) {
      return Error(409, "Conflict", "path/not_found/");
    }
    return ListPage(path, 0);
  }
  if (route == "/2/files/list_folder/continue") {
    // A cursor is the position of the next entry, a colon and the folder's lower-case path.
    std::smatch m;
    const std::string cursor = JsonString(arg, "cursor");
    if (!std::regex_match(cursor, m, std::regex("(\\d+):(.*)"))) {
      return Error(409, "Conflict", "reset/");
    }
    return ListPage(m[2], std::stoi(m[1]));
  }
  if (route == "/2/files/upload") {
    const bool add = FirstMatch(arg, "\"\\.tag\"\\s*:\\s*\"(\\w+)\"") == "add";
    if (add && items_.count(path)) return Error(409, "Conflict", "path/conflict/file/");
    if (!add && !items_.count(path)) return Error(409, "Conflict", "path/not_found/");
    Item& item = items_[path];
    if (add) item.display_path = ArgPath(arg);
    item.content = request.body;
    item.modified = "2024-06-07T08:09:10Z";
    return ScriptedResponse::Json(MetadataJson(item, false));
  }
  if (route == "/2/files/create_folder_v2") {
    if (items_.count(path)) return Error(409, "Conflict", "path/conflict/folder/");
    items_[path] = Item{ArgPath(arg), true};
    return ScriptedResponse::Json(R"({"metadata":)" + MetadataJson(items_[path], false) + "}");
  }
  if (route == "/2/files/delete_v2") {
    if (!items_.count(path)) return Error(409, "Conflict", "path_lookup/not_found/");
    const std::string json = MetadataJson(items_[path], true);
    for (auto it = items_.begin(); it != items_.end();) {
      it = it->first == path || it->first.rfind(path + "/", 0) == 0 ? items_.erase(it) : ++it;
    }
    return ScriptedResponse::Json(R"({"metadata":)" + json + "}");
  }
  if (route == "/2/files/download") {
    if (!items_.count(path) || items_[path].folder)
      return Error(409, "Conflict", "path/not_found/");
    ScriptedResponse answer = ScriptedResponse::Text(200, "OK", items_[path].content);
    answer.headers.emplace_back("Dropbox-API-Result", MetadataJson(items_[path], false));
    return answer;
  }
  return Error(400, "Bad Request", "unknown route");
}

}  // namespace qz::testing
