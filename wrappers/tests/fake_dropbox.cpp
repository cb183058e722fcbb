/*
 * Answers Dropbox requests from a map of items keyed by lower-case path, so a folder's contents
 * are found by comparing path prefixes. Answer resolves the path or id of a request to a key once,
 * then picks the route. Rename, Remove and Put also queue a Change, which TakeChanges turns into
 * entries when a listing of that folder continues; changes made through requests queue none.
 * Store, EraseTree, PositionOf and the other private helpers take no lock and rely on their caller
 * holding the mutex.
 */
#include "wrappers/tests/fake_dropbox.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <utility>

#include "wrappers/tests/fake_request_text.h"

namespace qz::testing {
namespace {

// The "error" object is left empty, so a client can tell errors apart by status and summary alone.
ScriptedResponse Error(int status, const std::string& reason, const std::string& summary) {
  return ScriptedResponse::Json(R"({"error_summary":")" + summary + R"(","error":{}})", status,
                                reason);
}

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of UTF-8 text can be where char is signed.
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

// "/a/b" gives "/a", and "/a" gives the empty string, which stands for the root throughout.
std::string ParentOf(const std::string& lower_path) {
  return lower_path.substr(0, lower_path.rfind('/'));
}

}  // namespace

FakeDropBox::FakeDropBox() {
  server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

FakeDropBox::~FakeDropBox() = default;

std::string FakeDropBox::Add(Item item) {
  std::lock_guard lock(mutex_);
  // Taken before the item is moved from, as its path is needed again to look up the id.
  const std::string key = Lower(item.display_path);
  Store(std::move(item));
  return items_[key].id;
}

void FakeDropBox::Store(Item item) {
  // An id or revision already set is kept, which is how an item holds on to its identity when it
  // is stored again. Otherwise the counters supply one, such as "id:F1" and "01a1b2c3".
  if (item.id.empty()) item.id = "id:F" + std::to_string(next_id_++);
  if (!item.folder && item.rev.empty()) item.rev = "0" + std::to_string(next_rev_++) + "a1b2c3";
  const std::string key = Lower(item.display_path);
  items_[key] = std::move(item);
}

void FakeDropBox::Rename(const std::string& from, const std::string& to) {
  std::lock_guard lock(mutex_);
  const std::string key = Lower(from);
  // The position is taken before anything moves; afterwards the new name could sort ahead of the
  // old one and shift it by one.
  changes_.push_back({key, from, true, PositionOf(key)});
  std::map<std::string, Item> moved;
  for (auto it = items_.begin(); it != items_.end();) {
    // The added slash keeps "/docs2" out when "/docs" is renamed.
    if (it->first == key || it->first.rfind(key + "/", 0) == 0) {
      Item item = std::move(it->second);
      // Swaps the leading path by length: from "/Docs" to "/Old", "/Docs/a.txt" becomes
      // "/Old/a.txt". Moved items wait in a second map so that the loop does not meet them under
      // their new keys.
      item.display_path = to + item.display_path.substr(from.size());
      moved[Lower(item.display_path)] = std::move(item);
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
  items_.merge(moved);
  changes_.push_back({Lower(to), to, false, PositionOf(Lower(to))});
}

void FakeDropBox::Remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  const std::string key = Lower(path);
  // Queued before the erase, since the display path is read from the stored item. What the item
  // holds gets no change of its own.
  changes_.push_back({key, items_.at(key).display_path, true, PositionOf(key)});
  EraseTree(key);
}

void FakeDropBox::Put(Item item) {
  std::lock_guard lock(mutex_);
  const std::string key = Lower(item.display_path);
  const bool came = items_.count(key) == 0;
  Change change{key, item.display_path};
  Store(std::move(item));
  // A replaced item shifts none of its neighbours, so its change keeps position -1 and leaves
  // cursors alone.
  if (came) change.position = PositionOf(key);
  changes_.push_back(std::move(change));
}

// Counts the siblings whose keys sort before `key`, which need not be stored itself. With "/a/b",
// "/a/b/x" and "/a/c" stored, "/a/c" is at 1, as "/a/b/x" has another parent.
int FakeDropBox::PositionOf(const std::string& key) const {
  int position = 0;
  for (auto it = items_.begin(); it != items_.end() && it->first < key; ++it) {
    position += ParentOf(it->first) == ParentOf(key) ? 1 : 0;
  }
  return position;
}

std::string FakeDropBox::TakeChanges(const std::string& path, int& first) {
  std::string entries;
  std::erase_if(changes_, [&](const Change& change) {
    // Returning false keeps a change queued for its own folder's listing; those returned as true
    // are removed, so a change is reported once.
    if (ParentOf(change.key) != path) return false;
    std::string entry;
    if (change.deleted) {
      entry = R"({".tag":"deleted","name":)" +
              JsonQuote(change.display.substr(change.display.rfind('/') + 1)) +
              R"(,"path_lower":)" + JsonQuote(change.key) + R"(,"path_display":)" +
              JsonQuote(change.display) + "}";
    } else if (items_.count(change.key)) {
      entry = MetadataJson(items_.at(change.key), true);
    }
    if (!entry.empty()) entries += (entries.empty() ? "" : ",") + entry;
    // With `first` at 2, a deletion at 0 moves it to 1 and an arrival at 0 moves it to 3, so the
    // page resumes at the same item. Changes at or after `first` do not move it.
    if (change.position >= 0 && change.position < first) first += change.deleted ? -1 : 1;
    return true;
  });
  return entries;
}

void FakeDropBox::EraseTree(const std::string& key) {
  std::erase_if(items_, [&](const auto& entry) {
    return entry.first == key || entry.first.rfind(key + "/", 0) == 0;
  });
}

std::optional<std::string> FakeDropBox::KeyOf(const std::string& path, bool by_id) const {
  // Ids are compared exactly, unlike paths, which are lower-cased. Where `by_id` is false,
  // "id:..." is treated as a path.
  if (!by_id || path.rfind("id:", 0) != 0) return Lower(path);
  for (const auto& [key, item] : items_) {
    if (item.id == path) return key;
  }
  return std::nullopt;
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
  json += R"(,"id":)" + JsonQuote(item.id);
  if (!item.folder) {
    json += R"(,"client_modified":")" + item.modified + R"(","server_modified":")" + item.modified +
            R"(","rev":)" + JsonQuote(item.rev) + R"(,"size":)" +
            std::to_string(item.content.size());
  }
  return json + "}";
}

ScriptedResponse FakeDropBox::ListPage(const std::string& path, int first,
                                       const std::string& changed) const {
  std::string entries = changed;
  int position = 0;
  bool more = false;
  for (const auto& [key, item] : items_) {
    if (ParentOf(key) != path) continue;
    // One entry beyond the page proves there is more. With five entries and a page size of 2, the
    // first page stops at position 2 and its cursor starts with "2:". The last page has a cursor
    // too, "5:" and the path, from which later changes can be fetched. Entries in `changed` do not
    // count towards the page size.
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
  const bool by_id = route != "/2/files/upload" && route != "/2/files/create_folder_v2";
  const std::optional<std::string> key = KeyOf(ArgPath(arg), by_id);
  if (!key) return Error(409, "Conflict", "path/not_found/");
  const std::string& path = *key;
  const auto found = items_.find(path);
  const bool file = found != items_.end() && !found->second.folder;
  if (route == "/2/files/list_folder") {
    // The root has no stored item, so its empty path is let through without one.
    if (!path.empty() && (found == items_.end() || file)) {
      return Error(409, "Conflict", "path/not_found/");
    }
    // A listing that starts now already shows the result of these changes, so reporting them later
    // would repeat them.
    std::erase_if(changes_, [&](const Change& change) { return ParentOf(change.key) == path; });
    return ListPage(path, 0);
  }
  if (route == "/2/files/list_folder/continue") {
    // A cursor is the position of the next entry, a colon and the folder's lower-case path.
    std::smatch m;
    const std::string cursor = JsonString(arg, "cursor");
    if (!std::regex_match(cursor, m, std::regex("(\\d+):(.*)"))) {
      return Error(409, "Conflict", "reset/");
    }
    int first = std::stoi(m[1]);
    // A separate statement, because `first` must be adjusted before it is passed on; within one
    // call the order of evaluating arguments is not fixed.
    const std::string changed = TakeChanges(m[2], first);
    return ListPage(m[2], first, changed);
  }
  if (route == "/2/files/get_metadata") {
    if (found == items_.end()) return Error(409, "Conflict", "path/not_found/");
    return ScriptedResponse::Json(MetadataJson(found->second, true));
  }
  if (route == "/2/files/upload") {
    const std::string mode = FirstMatch(arg, "\"\\.tag\"\\s*:\\s*\"(\\w+)\"");
    if (mode == "add" && found != items_.end())
      return Error(409, "Conflict", "path/conflict/file/");
    if (mode == "overwrite" && !file) return Error(409, "Conflict", "path/not_found/");
    if (mode == "update" && (!file || found->second.rev != JsonString(arg, "update"))) {
      return Error(409, "Conflict", "path/conflict/file/");
    }
    // Starting from the stored item keeps its id and the letter case of its display path.
    Item item = found != items_.end() ? found->second : Item{ArgPath(arg), false};
    item.content = request.body;
    item.modified = "2024-06-07T08:09:10Z";
    item.rev.clear();  // a new content is a new revision
    Store(std::move(item));
    return ScriptedResponse::Json(MetadataJson(items_[path], false));
  }
  if (route == "/2/files/create_folder_v2") {
    if (found != items_.end()) return Error(409, "Conflict", "path/conflict/folder/");
    Store(Item{ArgPath(arg), true});
    return ScriptedResponse::Json(R"({"metadata":)" + MetadataJson(items_[path], false) + "}");
  }
  if (route == "/2/files/delete_v2") {
    if (found == items_.end()) return Error(409, "Conflict", "path_lookup/not_found/");
    // Built before the erase, which leaves `found` invalid.
    const std::string json = MetadataJson(found->second, true);
    EraseTree(path);
    return ScriptedResponse::Json(R"({"metadata":)" + json + "}");
  }
  if (route == "/2/files/download") {
    if (!file) return Error(409, "Conflict", "path/not_found/");
    ScriptedResponse answer = ScriptedResponse::Text(200, "OK", found->second.content);
    // The body carries the content, so the metadata travels in a header.
    answer.headers.emplace_back("Dropbox-API-Result", MetadataJson(found->second, false));
    return answer;
  }
  return Error(400, "Bad Request", "unknown route");
}

}  // namespace qz::testing
