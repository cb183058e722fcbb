/*
 * Plays the task service from two vectors in memory, with every request going through Answer under
 * the mutex. Tasks of all lists share one vector whose order is the listing order; a subtask is
 * tied to its parent only by the parent's id and is expected to stand after it. Insert, InsertAt
 * and Take work on that order, so code that places tasks must keep it. The private helpers take no
 * lock, because the mutex is not recursive and Answer already holds it.
 */
#include "wrappers/tests/fake_tasks.h"

#include <algorithm>
#include <regex>
#include <utility>

#include "wrappers/tests/fake_request_text.h"

namespace qz::testing {

FakeTasks::FakeTasks() {
  server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

FakeTasks::~FakeTasks() = default;

std::string FakeTasks::AddList(const std::string& title, At at) {
  std::lock_guard lock(mutex_);
  // Lists and tasks draw from one counter, so a list "L1" can be followed by a task "T2". A list
  // added at the front becomes the default one.
  const std::string id = "L" + std::to_string(next_id_++);
  lists_.insert(at == At::kFront ? lists_.begin() : lists_.end(), {id, title});
  return id;
}

void FakeTasks::AddTask(Task task, At at) {
  std::lock_guard lock(mutex_);
  // Nothing is checked or rearranged here: the caller must add a parent before its subtasks.
  tasks_.insert(at == At::kFront ? tasks_.begin() : tasks_.end(), std::move(task));
}

std::vector<FakeTasks::Task> FakeTasks::TasksOf(const std::string& list) const {
  std::lock_guard lock(mutex_);
  std::vector<Task> tasks;
  for (const auto& task : tasks_) {
    // The result holds copies, hidden tasks included, so a test can inspect them without the lock.
    if (task.list == list) tasks.push_back(task);
  }
  return tasks;
}

void FakeTasks::Edit(const std::string& id, const std::function<void(Task&)>& edit) {
  std::lock_guard lock(mutex_);
  for (auto& task : tasks_) {
    // The callback runs with the mutex held, so it must not call this object's locking methods,
    // which would deadlock.
    if (task.id == id) edit(task);
  }
}

void FakeTasks::Patch(Task& task, const std::string& body) {
  // A member sent as null reads as "", which clears it.
  const auto sent = [&body](const std::string& name) {
    // JsonString gives "" both for a null and for a missing member, so presence has to be tested
    // separately to leave unsent fields alone.
    return std::regex_search(body, std::regex("\"" + name + "\"\\s*:"));
  };
  if (sent("title")) task.title = JsonString(body, "title");
  if (sent("notes")) task.notes = JsonString(body, "notes");
  if (sent("due")) task.due = JsonString(body, "due");
  if (sent("status")) {
    const std::string status = JsonString(body, "status");
    // The old status is compared before it is overwritten, so sending "completed" again keeps the
    // first completion time.
    if (status == "completed" && task.status != status) task.completed = "2024-06-01T10:00:00.000Z";
    task.status = status;
  }
  // Comes after the status so that a completion time sent in the same body replaces the stamp.
  if (sent("completed")) task.completed = JsonString(body, "completed");
}

void FakeTasks::SetFailure(int status) {
  std::lock_guard lock(mutex_);
  failure_ = status;
}

std::string FakeTasks::ListJson(const List& list) const {
  return R"({"kind":"tasks#taskList","id":")" + list.id + R"(","title":")" + list.title +
         R"(","updated":"2024-05-06T07:08:09.000Z"})";
}

std::string FakeTasks::TaskJson(const Task& task) const {
  std::string json = R"({"kind":"tasks#task","id":")" + task.id + R"(","title":")" + task.title +
                     R"(","updated":"2024-05-06T07:08:09.000Z","status":")" + task.status + "\"";
  if (!task.parent.empty()) json += R"(,"parent":")" + task.parent + "\"";
  if (!task.notes.empty()) json += R"(,"notes":")" + task.notes + "\"";
  if (!task.due.empty()) json += R"(,"due":")" + task.due + "\"";
  // A stored time wins over the fixed one, which appears only in the answer: TasksOf still shows
  // "" for such a task.
  if (!task.completed.empty()) {
    json += R"(,"completed":")" + task.completed + "\"";
  } else if (task.status == "completed") {
    json += R"(,"completed":"2024-05-07T00:00:00.000Z")";
  }
  if (task.hidden) json += R"(,"hidden":true)";
  return json + "}";
}

FakeTasks::List* FakeTasks::FindList(const std::string& id) {
  // The default list is whichever stands first at the moment, and there is none when all are gone.
  if (id == "@default") return lists_.empty() ? nullptr : &lists_.front();
  for (auto& list : lists_) {
    if (list.id == id) return &list;
  }
  return nullptr;
}

// `previous` takes precedence over `parent`. With neither, the position is 0; with an id that is
// not found, it is the end. For A, its subtask B, then C, parent A alone gives 1, before B, while
// previous A gives 2, after B.
std::size_t FakeTasks::InsertAt(const std::string& parent, const std::string& previous) const {
  const std::string& after = previous.empty() ? parent : previous;
  if (after.empty()) return 0;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i].id != after) continue;
    std::size_t at = i + 1;
    if (!previous.empty()) {  // past the previous sibling's subtasks
      std::vector<std::string> inside{previous};
      while (at < tasks_.size() &&
             std::find(inside.begin(), inside.end(), tasks_[at].parent) != inside.end()) {
        // Ids passed on the way join the set, so deeper subtasks are skipped too.
        inside.push_back(tasks_[at++].id);
      }
    }
    return at;
  }
  return tasks_.size();
}

// One pass finds the whole subtree because ids grows as tasks are taken: for A, B under A and C
// under B, taking A collects B, whose id then catches C. This relies on parents standing before
// their subtasks, which also puts the task itself first in the result.
std::vector<FakeTasks::Task> FakeTasks::Take(const std::string& id) {
  std::vector<Task> taken;
  std::vector<std::string> ids{id};
  for (auto it = tasks_.begin(); it != tasks_.end();) {
    if (std::find(ids.begin(), ids.end(), it->id) != ids.end() ||
        std::find(ids.begin(), ids.end(), it->parent) != ids.end()) {
      ids.push_back(it->id);
      taken.push_back(*it);
      it = tasks_.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

ScriptedResponse FakeTasks::Insert(const std::string& list, const RecordedRequest& request) {
  Task task{"T" + std::to_string(next_id_++), list, JsonString(request.body, "title"),
            QueryValue(request.target, "parent")};
  task.notes = JsonString(request.body, "notes");
  task.due = JsonString(request.body, "due");
  const std::string status = JsonString(request.body, "status");
  if (!status.empty()) task.status = status;
  // InsertAt returns at most the vector's size, so the iterator is valid even for an unknown
  // parent or previous sibling.
  tasks_.insert(tasks_.begin() + InsertAt(task.parent, QueryValue(request.target, "previous")),
                task);
  return ScriptedResponse::Json(TaskJson(task));
}

ScriptedResponse FakeTasks::Page(const std::string& kind, const std::vector<std::string>& items,
                                 const std::string& target) const {
  return GooglePage(R"("kind":")" + kind + "\",", "items", items,
                    MaxResults(target, kDefaultPageSize, page_cap_), target);
}

void FakeTasks::SetPageCap(std::size_t cap) {
  std::lock_guard lock(mutex_);
  page_cap_ = cap;
}

ScriptedResponse FakeTasks::Answer(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  if (failure_ != 0) return GoogleError(failure_, "Internal Server Error");
  // Decoding comes before routing, so "%40me" matches the "@me" in the paths below.
  const std::string path = QueryDecoded(request.target.substr(0, request.target.find('?')));
  const std::string& method = request.method;
  std::smatch m;
  if (path == "/tasks/v1/users/@me/lists") {
    if (method == "POST") {
      lists_.push_back({"L" + std::to_string(next_id_++), JsonString(request.body, "title")});
      return ScriptedResponse::Json(ListJson(lists_.back()));
    }
    std::vector<std::string> items;
    for (const auto& list : lists_) items.push_back(ListJson(list));
    return Page("tasks#taskLists", items, request.target);
  }
  if (std::regex_match(path, m, std::regex("/tasks/v1/users/@me/lists/([^/]+)"))) {
    List* list = FindList(m[1]);
    if (list == nullptr) return GoogleError(404, "Not Found");
    // A rename goes on to the shared return below and answers with the new title.
    if (method == "PUT") list->title = JsonString(request.body, "title");
    if (method == "DELETE") {
      // The id is copied because `list` points into lists_, whose elements shift while remove_if
      // runs.
      const std::string id = list->id;
      lists_.erase(
          std::remove_if(lists_.begin(), lists_.end(), [&](const List& l) { return l.id == id; }),
          lists_.end());
      return ScriptedResponse::Text(204, "No Content", "");
    }
    return ScriptedResponse::Json(ListJson(*list));
  }
  if (!std::regex_match(path, m, std::regex("/tasks/v1/lists/([^/]+)(/.*)?"))) {
    return GoogleError(404, "Not Found");
  }
  const std::string list = m[1];
  const std::string rest = m[2];
  if (FindList(list) == nullptr) return GoogleError(404, "Not Found");
  if (rest == "/clear" && method == "POST") {
    for (auto& task : tasks_) {
      // Cleared tasks stay stored, so a later listing can still bring them back with
      // showHidden=true.
      if (task.list == list && task.status == "completed") task.hidden = true;
    }
    return ScriptedResponse::Text(204, "No Content", "");
  }
  if (rest == "/tasks" && method == "GET") {
    const bool hidden = QueryValue(request.target, "showHidden") == "true";
    const bool completed = QueryValue(request.target, "showCompleted") != "false";
    std::vector<std::string> items;
    for (const auto& task : tasks_) {
      if (task.list != list || (task.hidden && !hidden)) continue;
      if (task.status == "completed" && !completed) continue;
      items.push_back(TaskJson(task));
    }
    // Filtering comes before paging, so a token counts only the listed tasks, and each page
    // request must repeat the same filters.
    return Page("tasks#tasks", items, request.target);
  }
  if (rest == "/tasks" && method == "POST") return Insert(list, request);
  std::smatch t;
  if (!std::regex_match(rest, t, std::regex("/tasks/([^/]+)(/move)?"))) {
    return GoogleError(404, "Not Found");
  }
  auto found =
      std::find_if(tasks_.begin(), tasks_.end(), [&](const Task& x) { return x.id == t[1]; });
  if (found == tasks_.end()) return GoogleError(404, "Not Found");
  if (method == "DELETE") {
    // Take erases from tasks_ and so invalidates `found`, which must not be used afterwards.
    Take(t[1]);
    return ScriptedResponse::Text(204, "No Content", "");
  }
  if (method == "PUT") {
    // Members missing from the body become "", the status too, while parent, completion time and
    // hidden flag are kept.
    found->title = JsonString(request.body, "title");
    found->notes = JsonString(request.body, "notes");
    found->status = JsonString(request.body, "status");
    found->due = JsonString(request.body, "due");
    return ScriptedResponse::Json(TaskJson(*found));
  }
  if (method == "PATCH") {
    Patch(*found, request.body);
    return ScriptedResponse::Json(TaskJson(*found));
  }
  if (method == "POST" && t[2] == "/move") {
    // The subtree must be out before InsertAt counts positions. Moving A behind C in A, B, C
    // leaves B, C and gives 2; counted beforehand it would be 3, past the end.
    std::vector<Task> moved = Take(t[1]);
    // Only the moved task gets a new parent; its subtasks still refer to it by its unchanged id.
    moved.front().parent = QueryValue(request.target, "parent");
    const auto at = InsertAt(moved.front().parent, QueryValue(request.target, "previous"));
    tasks_.insert(tasks_.begin() + at, moved.begin(), moved.end());
    return ScriptedResponse::Json(TaskJson(moved.front()));
  }
  // Reading a single task by GET also ends here.
  return GoogleError(400, "Bad Request");
}

}  // namespace qz::testing
