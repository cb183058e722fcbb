#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/datatypes/rest_service.h"
#include "core/http/rfc3339.h"
#include "platform/rtl/date_time.h"
#include "tests/support/scoped_environment.h"
#include "wrappers/QZ.CWrappers.GoogleTasks.h"
#include "wrappers/tests/fake_request_text.h"
#include "wrappers/tests/fake_tasks.h"
#include "wrappers/tests/operation_errors.h"
#include "wrappers/tests/wrapper_on_fake.h"

namespace qz {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using Task = testing::FakeTasks::Task;

// A Tasks wrapper with an API key, its host sent to the fake, and one default list.
struct TasksFixture {
  TasksFixture() : list(tasks.AddList("My Tasks")) {
    testing::SendToFake(wrapper, tasks.Address());
    wrapper.SetApiKey("key");
  }
  // The last request, its JSON body without the blanks between tokens.
  testing::RecordedRequest Last() {
    testing::RecordedRequest last = tasks.Server().LastRequest();
    last.body = testing::CompactJson(last.body);
    return last;
  }
  // The listed tasks by title.
  std::map<std::string, TQZGTask> ByTitle(const TQZGTaskList& of) {
    std::map<std::string, TQZGTask> by_title;
    for (const auto& task : of.Tasks()) by_title[task.GetTitle()] = task;
    return by_title;
  }

  testing::FakeTasks tasks;
  std::string list;
  TQZGTasksWrapper wrapper;
};

TEST(TQZGTasksWrapperTest, DefaultListIsReadOnceAndListsComeInAnswerOrder) {
  TasksFixture f;
  f.tasks.AddList("Work");
  const TQZGTaskList first = f.wrapper.Default();
  EXPECT_THAT(f.Last().target, HasSubstr("/tasks/v1/users/@me/lists/%40default"));
  const TQZGTaskList again = f.wrapper.Default();
  EXPECT_EQ(f.tasks.Server().RequestCount(), 1u);
  EXPECT_EQ(again.FData, first.FData);
  EXPECT_EQ(first.GetTitle(), "My Tasks");

  first.SetTitle("Home");
  EXPECT_EQ(f.Last().method, "PUT");
  EXPECT_EQ(f.wrapper.Default().GetTitle(), "Home");

  const auto lists = f.wrapper.TaskLists();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].GetTitle(), "Home");
  EXPECT_EQ(lists[1].GetTitle(), "Work");

  const TQZGTaskList added = f.wrapper.Add("Trips");
  EXPECT_EQ(added.GetTitle(), "Trips");
  added.Delete();
  EXPECT_EQ(f.Last().method, "DELETE");
  EXPECT_EQ(f.wrapper.TaskLists().size(), 2u);
}

TEST(TQZGTasksWrapperTest, ListingRebuildsParentsAndPreviousSiblings) {
  TasksFixture f;
  f.tasks.AddTask(Task{"A", f.list, "A"});
  f.tasks.AddTask(Task{"A1", f.list, "A1", "A"});
  f.tasks.AddTask(Task{"A2", f.list, "A2", "A", "completed"});
  f.tasks.AddTask(Task{"B", f.list, "B"});
  f.tasks.AddTask(Task{"C", f.list, "C", "gone"});
  f.tasks.AddTask(Task{"D", f.list, "D", "", "weird", "", "2024-03-04T00:00:00.000Z"});
  const TQZGTaskList list = f.wrapper.Default();
  // Handles are dropped at once: the listing still passes intact objects.
  int passed = 0;
  list.Tasks([&passed](const TQZGTask& task) { passed += task.GetTitle().empty() ? 0 : 1; });
  EXPECT_EQ(passed, 6);
  EXPECT_THAT(f.Last().target, EndsWith("maxResults=100"));

  auto tasks = f.ByTitle(list);
  EXPECT_FALSE(tasks["A1"].FData->FPrev);
  EXPECT_EQ(tasks["A1"].GetParent().FData, tasks["A"].FData);
  EXPECT_EQ(tasks["A2"].FData->PrevId(), "A1");
  EXPECT_EQ(tasks["A2"].GetStatus(), TQZGTaskStatus::tsCompleted);
  EXPECT_FALSE(tasks["B"].GetHasParent());
  EXPECT_FALSE(tasks["B"].FData->FPrev);  // A2 stands between A and B
  EXPECT_FALSE(tasks["C"].GetHasParent());
  EXPECT_EQ(tasks["D"].GetStatus(), TQZGTaskStatus::tsNeedsAction);
  EXPECT_TRUE(tasks["D"].GetHasDue());
  EXPECT_EQ(rtl::DecodeDateTime(rtl::LocalToUtc(tasks["D"].GetDue())).month, 3);
  EXPECT_FALSE(tasks["A"].GetHasDue());
  EXPECT_EQ(tasks["A"].GetCompleted(), rtl::kMaxDateTime);
  TQZGTask parent;
  EXPECT_FALSE(tasks["A"].TryGetParent(parent));
  EXPECT_THAT([&] { tasks["A"].GetParent(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("Task has no parent task")));
}

// Only the first page was read: 26 task lists listed 20, 113 tasks 100 (maxResults=10000 went
// out, and the service caps a page).
TEST(TQZGTasksWrapperTest, ListingsFollowEveryPage) {
  TasksFixture f;
  for (int i = 2; i <= 26; ++i) f.tasks.AddList("List " + std::to_string(i));
  const auto lists = f.wrapper.TaskLists();
  ASSERT_EQ(lists.size(), 26u);
  EXPECT_EQ(lists[25].GetTitle(), "List 26");
  EXPECT_THAT(f.Last().target, HasSubstr("pageToken=p20"));

  f.tasks.AddTask(Task{"A", f.list, "A"});
  f.tasks.AddTask(Task{"A1", f.list, "A1", "A"});
  f.tasks.AddTask(Task{"A2", f.list, "A2", "A"});
  f.tasks.AddTask(Task{"B", f.list, "B"});
  f.tasks.AddTask(Task{"C", f.list, "C"});
  f.tasks.SetPageCap(2);
  const auto before = f.tasks.Server().RequestCount();
  auto tasks = f.ByTitle(lists[0]);
  EXPECT_EQ(f.tasks.Server().RequestCount(), before + 3);
  ASSERT_EQ(tasks.size(), 5u);
  // A1 and A2 stand on two pages, B and C too: the sibling order crosses the page boundaries.
  EXPECT_EQ(tasks["A2"].FData->PrevId(), "A1");
  EXPECT_EQ(tasks["A2"].GetParent().FData, tasks["A"].FData);
  EXPECT_EQ(tasks["C"].FData->PrevId(), "B");
}

TEST(TQZGTasksWrapperTest, AddsSubtasksAfterAPreviousSiblingAndMovesThem) {
  TasksFixture f;
  const TQZGTaskList list = f.wrapper.Default();
  const TQZGTask a = list.Add().Title("A").Notes("first").Execute();
  EXPECT_THAT(f.Last().target, Not(HasSubstr("parent=")));
  const TQZGTask a1 = a.Add().Title("A1").Execute();
  const TQZGTask a2 = a.Add(&a1).Title("A2").Execute();
  EXPECT_THAT(f.Last().target, HasSubstr("parent=" + a.GetId()));
  EXPECT_THAT(f.Last().target, HasSubstr("previous=" + a1.GetId()));
  EXPECT_EQ(a2.GetParent().FData, a.FData);
  EXPECT_EQ(a2.FData->FPrev, a1.FData);
  const auto stored = f.tasks.TasksOf(f.list);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2].title, "A2");
  EXPECT_EQ(stored[2].parent, a.GetId());

  a2.MoveInto(nullptr);
  EXPECT_THAT(f.Last().target, HasSubstr("/move"));
  EXPECT_THAT(f.Last().target, Not(HasSubstr("parent=")));
  EXPECT_FALSE(a2.GetHasParent());
  TQZGTask parent;
  EXPECT_FALSE(a2.TryGetParent(parent));
  a1.MoveInto(&a, nullptr);
  EXPECT_TRUE(a1.TryGetParent(parent));
  EXPECT_EQ(parent.FData, a.FData);
}

TEST(TQZGTasksWrapperTest, UpdateChangesEveryCopyAndResetDueSendsNone) {
  TasksFixture f;
  f.tasks.AddTask(Task{"X", f.list, "old"});
  const TQZGTask task = f.wrapper.Default().Tasks()[0];
  const TQZGTask copy = task;
  auto builder = task.Update().Title("new").Due(rtl::EncodeDate(2025, 1, 2));
  builder.ResetDue();
  const TQZGTask updated = builder.Status(TQZGTaskStatus::tsCompleted).Execute();
  EXPECT_EQ(f.Last().method, "PATCH");
  EXPECT_EQ(f.Last().body, R"({"title":"new","status":"completed"})");
  EXPECT_EQ(copy.GetTitle(), "new");
  EXPECT_EQ(updated.FData, task.FData);
  EXPECT_EQ(copy.GetStatus(), TQZGTaskStatus::tsCompleted);

  const TQZGTask dated =
      f.wrapper.Default().Add().Title("d").Due(rtl::EncodeDate(2025, 1, 2)).Execute();
  EXPECT_THAT(f.Last().body, HasSubstr("\"due\""));
  EXPECT_TRUE(dated.GetHasDue());

  f.wrapper.Default().Clear();
  EXPECT_THAT(f.Last().target, HasSubstr("/clear"));
  std::map<std::string, bool> hidden;  // by title
  for (const Task& held : f.tasks.TasksOf(f.list)) hidden[held.title] = held.hidden;
  EXPECT_EQ(hidden, (std::map<std::string, bool>{{"d", false}, {"new", true}}));
  dated.Delete();
  EXPECT_EQ(f.Last().method, "DELETE");
  EXPECT_EQ(f.tasks.TasksOf(f.list).size(), 1u);
}

// Tasks ticked done in Google's own apps never appeared: the service hides them, as it hides the
// completed tasks a Clear takes away, unless a listing asks for hidden tasks. A listing holds
// every task the list holds, completed ones as completed, on every page; the task a Clear hid
// among them.
TEST(TQZGTasksWrapperTest, AListingHoldsHiddenAndCompletedTasks) {
  TasksFixture f;
  f.tasks.AddTask(Task{"T1", f.list, "open"});
  Task in_app{"T2", f.list, "done in the app", "", "completed"};
  in_app.hidden = true;
  f.tasks.AddTask(in_app);
  f.tasks.AddTask(Task{"T3", f.list, "done here", "", "completed"});
  Task hidden_child{"T4", f.list, "done below", "T1", "completed"};
  hidden_child.hidden = true;
  f.tasks.AddTask(hidden_child);
  f.tasks.AddTask(Task{"T5", f.list, "cleared", "", "completed"});
  f.tasks.SetPageCap(2);
  const TQZGTaskList list = f.wrapper.Default();
  list.Clear();
  const auto by_title = f.ByTitle(list);
  std::map<std::string, TQZGTaskStatus> statuses;
  for (const auto& [title, task] : by_title) statuses[title] = task.GetStatus();
  using Status = TQZGTaskStatus;
  EXPECT_EQ(statuses, (std::map<std::string, Status>{{"cleared", Status::tsCompleted},
                                                     {"done below", Status::tsCompleted},
                                                     {"done here", Status::tsCompleted},
                                                     {"done in the app", Status::tsCompleted},
                                                     {"open", Status::tsNeedsAction}}));
  ASSERT_EQ(by_title.count("done below"), 1u);
  EXPECT_EQ(by_title.at("done below").GetParent().GetTitle(), "open");
  EXPECT_TRUE(by_title.at("done in the app").GetCompleted() != rtl::kMaxDateTime);
}

// A task's due moved by a day with the local zone: it read as the previous evening west of UTC and
// went out as the previous day east of it.
TEST(TQZGTasksWrapperTest, DueIsACalendarDateInEveryZone) {
  for (const char* zone : {"America/New_York", "Europe/Berlin", "UTC"}) {
    SCOPED_TRACE(zone);
    testing::ScopedEnvironment tz("TZ", zone);
    TasksFixture f;
    f.tasks.AddTask(Task{"D", f.list, "D", "", "needsAction", "", "2024-05-01T00:00:00.000Z"});
    const TQZGTaskList list = f.wrapper.Default();
    const TQZGTask task = list.Tasks()[0];
    EXPECT_EQ(task.GetDue(), rtl::EncodeDate(2024, 5, 1));

    const TQZGTask added = list.Add().Title("A").Due(rtl::EncodeDate(2024, 7, 4)).Execute();
    EXPECT_EQ(testing::JsonString(f.Last().body, "due"), "2024-07-04T00:00:00.000Z");
    EXPECT_EQ(added.GetDue(), rtl::EncodeDate(2024, 7, 4));

    // A time of day late in the day keeps its date.
    task.Update().Due(rtl::EncodeDateTime({2024, 12, 31, 23, 30, 0, 0})).Execute();
    EXPECT_EQ(testing::JsonString(f.Last().body, "due"), "2024-12-31T00:00:00.000Z");
    EXPECT_EQ(task.GetDue(), rtl::EncodeDate(2024, 12, 31));
  }
}

// An update sent the whole task with PUT: the handle's stale notes and due overwrote edits made
// elsewhere, and a completed task went out without its completion time.
TEST(TQZGTasksWrapperTest, UpdateSendsOnlyWhatChanged) {
  TasksFixture f;
  Task stored{"X", f.list, "old", "", "completed", "mine", "2024-03-04T00:00:00.000Z"};
  stored.completed = "2024-05-07T09:00:00.000Z";
  f.tasks.AddTask(stored);
  const TQZGTask task = f.wrapper.Default().Tasks()[0];
  f.tasks.Edit("X", [](Task& t) { t.notes = "edited elsewhere"; });

  task.Update().Title("new").Execute();
  EXPECT_EQ(f.Last().method, "PATCH");
  EXPECT_THAT(f.Last().target, HasSubstr("/tasks/v1/lists/" + f.list + "/tasks/X?"));
  EXPECT_EQ(f.Last().body, R"({"title":"new"})");
  const Task after = f.tasks.TasksOf(f.list)[0];
  EXPECT_EQ(after.notes, "edited elsewhere");
  EXPECT_EQ(after.due, "2024-03-04T00:00:00.000Z");
  EXPECT_EQ(after.completed, "2024-05-07T09:00:00.000Z");
  EXPECT_EQ(task.GetNotes(), "edited elsewhere");
  EXPECT_EQ(task.GetCompleted(), TQZRfc3339::Parse("2024-05-07T09:00:00.000Z"));

  // The same day at another hour is no change; nothing else was changed either.
  task.Update().Title("new").Due(rtl::EncodeDateTime({2024, 3, 4, 15, 0, 0, 0})).Execute();
  EXPECT_EQ(f.Last().body, "{}");

  const auto undated = task.Update();
  undated.ResetDue();
  undated.Execute();
  EXPECT_EQ(f.Last().body, R"({"due":null})");
  EXPECT_FALSE(task.GetHasDue());

  task.Update().Status(TQZGTaskStatus::tsNeedsAction).Execute();
  EXPECT_EQ(f.Last().body, R"({"status":"needsAction","completed":null})");
  EXPECT_EQ(task.GetStatus(), TQZGTaskStatus::tsNeedsAction);
  EXPECT_EQ(task.GetCompleted(), rtl::kMaxDateTime);
  EXPECT_EQ(f.tasks.TasksOf(f.list)[0].title, "new");
}

// A task that a listing gave twice failed it with a bare std::invalid_argument. It is listed once,
// as its later copy, and its siblings link to that copy where it stands.
TEST(TQZGTasksWrapperTest, ATaskListedTwiceIsHeldOnceAsItsLaterCopy) {
  TasksFixture f;
  f.tasks.AddTask(Task{"X", f.list, "one"});
  f.tasks.AddTask(Task{"A", f.list, "A"});
  f.tasks.AddTask(Task{"X", f.list, "two"});
  f.tasks.AddTask(Task{"B", f.list, "B"});
  f.tasks.SetPageCap(2);
  const auto tasks = f.wrapper.Default().Tasks();
  ASSERT_EQ(tasks.size(), 3u);
  auto by_title = f.ByTitle(f.wrapper.Default());
  ASSERT_EQ(by_title.count("two"), 1u);
  EXPECT_EQ(by_title["two"].FData->PrevId(), "A");
  EXPECT_EQ(by_title["B"].FData->PrevId(), "X");
  EXPECT_FALSE(by_title["A"].FData->FPrev);
}

// A delete or a clear answered 200 by a portal, a gateway or a proxy rather than by Tasks reported
// success while the service kept the list, the task or the completed tasks. Tasks confirms them
// with 204 alone.
TEST(TQZGTasksWrapperTest, OnlyTheServicesOwnAnswerConfirmsADeleteOrAClear) {
  TasksFixture f;
  f.tasks.AddTask(Task{"T1", f.list, "done", "", "completed"});
  f.tasks.AddList("Other");
  const auto lists = f.wrapper.TaskLists();
  ASSERT_EQ(lists.size(), 2u);
  const TQZGTask task = lists[0].Tasks().at(0);
  testing::ExpectForeignAnswersRefused(f.tasks.Server(),
                                       {{"delete a list", [&] { lists[1].Delete(); }},
                                        {"delete a task", [&] { task.Delete(); }},
                                        {"clear a list", [&] { lists[0].Clear(); }}},
                                       testing::ForeignAnswers(), true, [&] {
                                         EXPECT_EQ(f.tasks.TasksOf(f.list).size(), 1u);
                                         EXPECT_EQ(f.wrapper.TaskLists().size(), 2u);
                                       });
  task.Delete();
  EXPECT_TRUE(f.tasks.TasksOf(f.list).empty());
  lists[0].Clear();
  lists[1].Delete();
  EXPECT_EQ(f.wrapper.TaskLists().size(), 1u);
}

TEST(TQZGTasksWrapperTest, EveryOperationConvertsServiceErrors) {
  TasksFixture f;
  f.tasks.AddTask(Task{"X", f.list, "one"});
  const TQZGTaskList list = f.wrapper.Default();
  const TQZGTask task = list.Tasks()[0];
  f.tasks.SetFailure(500);
  TQZGTasksWrapper fresh;
  testing::SendToFake(fresh, f.tasks.Address());
  fresh.SetApiKey("key");
  testing::ExpectEveryOperationFails(
      {
          {"default", [&] { fresh.Default(); }},
          {"task lists", [&] { f.wrapper.TaskLists(); }},
          {"add list", [&] { f.wrapper.Add("x"); }},
          {"rename list", [&] { list.SetTitle("x"); }},
          {"delete list", [&] { list.Delete(); }},
          {"clear list", [&] { list.Clear(); }},
          {"tasks", [&] { list.Tasks(); }},
          {"add task", [&] { list.Add().Title("x").Execute(); }},
          {"update task", [&] { task.Update().Title("x").Execute(); }},
          {"move task", [&] { task.MoveInto(nullptr); }},
          {"delete task", [&] { task.Delete(); }},
      },
      500);
}

TEST(TQZGTasksWrapperTest, HandlesOutliveTheirWrapperCleanly) {
  TQZGTaskList list;
  {
    TasksFixture f;
    list = f.wrapper.Default();
  }
  EXPECT_THAT([&] { list.Tasks(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("Service has been destroyed.")));
}

TEST(TQZGTasksWrapperTest, AnswersWithoutAListOrTaskAreRefused) {
  TasksFixture f;
  f.tasks.AddTask(Task{"X", f.list, "one"});
  const TQZGTaskList list = f.wrapper.Default();
  const TQZGTask task = list.Tasks()[0];
  TQZGTasksWrapper fresh;
  testing::SendToFake(fresh, f.tasks.Address());
  fresh.SetApiKey("key");
  auto& server = f.tasks.Server();
  testing::ExpectEveryAnswerRefused(server, {
                                                {"default", [&] { fresh.Default(); }},
                                                {"task lists", [&] { f.wrapper.TaskLists(); }},
                                                {"add list", [&] { f.wrapper.Add("x"); }},
                                                {"rename list", [&] { list.SetTitle("x"); }},
                                                {"tasks", [&] { list.Tasks(); }},
                                                {"add task", [&] { list.Add().Execute(); }},
                                                {"update task", [&] { task.Update().Execute(); }},
                                                {"move task", [&] { task.MoveInto(nullptr); }},
                                            });
  testing::ExpectEveryAnswerRefused(
      server, {{"task lists", [&] { f.wrapper.TaskLists(); }}, {"tasks", [&] { list.Tasks(); }}},
      {testing::ScriptedResponse::Json(R"({"items":[null]})")});
  server.Enqueue(testing::ScriptedResponse::Json("{}"));
  EXPECT_TRUE(f.wrapper.TaskLists().empty());  // the service leaves out an empty list
  server.Enqueue(testing::ScriptedResponse::Json("{}"));
  EXPECT_TRUE(list.Tasks().empty());
  // An item without its id, which nothing could address, is left out.
  const auto without_id = testing::ScriptedResponse::Json(R"({"items":[{"title":"no id"}]})");
  server.Enqueue(without_id);
  EXPECT_TRUE(f.wrapper.TaskLists().empty());
  server.Enqueue(without_id);
  EXPECT_TRUE(list.Tasks().empty());
}

// An accepted answer without the item's values (a `200 {}` of a proxy) blanked the list or task it
// refreshed (every copy) with an empty id, and the next call failed on it; the default list was
// kept with an empty id for the wrapper's life. An update answered for another list or task
// re-pointed the handle to it.
TEST(TQZGTasksWrapperTest, AnAnswerWithoutTheItemsValuesChangesNoHandle) {
  TasksFixture f;
  f.tasks.AddTask(Task{"X", f.list, "one"});
  const TQZGTaskList list = f.wrapper.Default();
  const TQZGTask task = list.Tasks()[0];
  const TQZGTaskList list_copy = list;
  const TQZGTask task_copy = task;
  TQZGTasksWrapper fresh;
  testing::SendToFake(fresh, f.tasks.Address());
  fresh.SetApiKey("key");
  const auto list_shown = [&] { return list_copy.GetId() + " " + list_copy.GetTitle(); };
  const auto task_shown = [&] { return task_copy.GetId() + " " + task_copy.GetTitle(); };
  testing::ExpectEmptyItemAnswersRefused(
      f.tasks.Server(),
      {{"default", [&] { fresh.Default(); }, "id"},
       {"add list", [&] { f.wrapper.Add("x"); }, "id"},
       {"rename list", [&] { list.SetTitle("x"); }, "id", list_shown},
       {"rename list without title", [&] { list.SetTitle("x"); }, "title", list_shown,
        R"({"id":")" + f.list + "\"}"},
       {"add task", [&] { list.Add().Execute(); }, "id"},
       {"update task", [&] { task.Update().Execute(); }, "id", task_shown},
       {"move task", [&] { task.MoveInto(nullptr); }, "id", task_shown},
       {"rename list answered for another", [&] { list.SetTitle("x"); }, "id", list_shown,
        R"({"id":"other","title":"x"})", "names another item"},
       {"update task answered for another", [&] { task.Update().Execute(); }, "id", task_shown,
        R"({"id":"other","title":"two"})", "names another item"},
       {"move task answered for another", [&] { task.MoveInto(nullptr); }, "id", task_shown,
        R"({"id":"other","title":"two"})", "names another item"}});
  EXPECT_EQ(fresh.Default().GetId(), f.list);  // read again, not kept empty
  task.Update().Execute();
  EXPECT_EQ(task.GetTitle(), "one");
}

}  // namespace
}  // namespace qz
