// A loopback fake of Google Tasks for the wrapper's tests. It keeps task lists and their tasks in
// memory, in the service's listing order (a subtask follows its parent, siblings in their order),
// and answers list reads, inserts, renames, deletes and clears, and task listings, inserts after
// a given parent and previous sibling, updates (PUT replaces, PATCH merges: a member sent as null
// is cleared, a change to "completed" stamps the completion time, which stays until cleared), moves
// and deletes. Listings come in pages of
// maxResults items (20 when not given), at most the page cap (100 unless set), each but the last
// with a next-page token. As the service does, a clear hides the list's completed tasks, and a
// listing leaves out hidden tasks unless showHidden=true asks for them (tasks completed in
// Google's own apps are hidden too) and completed ones when showCompleted=false.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/loopback_server.h"
#include "wrappers/tests/fake_listing.h"

namespace qz::testing {

class FakeTasks {
 public:
  struct Task {
    Task(std::string id, std::string list, std::string title, std::string parent = "",
         std::string status = "needsAction", std::string notes = "", std::string due = "")
        : id(std::move(id)),
          list(std::move(list)),
          title(std::move(title)),
          parent(std::move(parent)),
          status(std::move(status)),
          notes(std::move(notes)),
          due(std::move(due)) {}
    std::string id;
    std::string list;
    std::string title;
    std::string parent;
    std::string status;
    std::string notes;
    std::string due;  // RFC 3339, "" for none
    // RFC 3339; "" for none, or a fixed time when the task was added as completed.
    std::string completed;
    bool hidden = false;
  };

  FakeTasks();
  ~FakeTasks();

  LoopbackServer& Server() { return server_; }
  std::string Address() const { return server_.Url(""); }

  // Adds a list (the first one is the default list) and returns its id.
  std::string AddList(const std::string& title, At at = At::kEnd);
  // Adds a task as it stands to the listing order.
  void AddTask(Task task, At at = At::kEnd);
  std::vector<Task> TasksOf(const std::string& list) const;
  // Changes a stored task as another client would.
  void Edit(const std::string& id, const std::function<void(Task&)>& edit);
  // Answers every request with this status (0: behave normally).
  void SetFailure(int status);
  // The most items a listing page holds, whatever maxResults asks for.
  void SetPageCap(std::size_t cap);

 private:
  struct List {
    std::string id;
    std::string title;
  };

  ScriptedResponse Answer(const RecordedRequest& request);
  ScriptedResponse Insert(const std::string& list, const RecordedRequest& request);
  static void Patch(Task& task, const std::string& body);
  // The page of `items` (JSON texts) that the request `target` asks for.
  ScriptedResponse Page(const std::string& kind, const std::vector<std::string>& items,
                        const std::string& target) const;
  std::string ListJson(const List& list) const;
  std::string TaskJson(const Task& task) const;
  List* FindList(const std::string& id);
  // The position just after `previous`, or after `parent`'s subtree start when no previous is
  // given.
  std::size_t InsertAt(const std::string& parent, const std::string& previous) const;
  // Removes the task and its subtasks; returns them in order.
  std::vector<Task> Take(const std::string& id);

  mutable std::mutex mutex_;
  std::vector<List> lists_;
  std::vector<Task> tasks_;
  int next_id_ = 1;
  int failure_ = 0;
  static constexpr std::size_t kDefaultPageSize = 20;
  std::size_t page_cap_ = 100;
  LoopbackServer server_;  // last: stopped before the data go away
};

}  // namespace qz::testing
