#include "wrappers/QZ.CWrappers.GoogleTasks.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "bindings/google/gapis17/QZ.Connection.GoogleTasks.h"
#include "core/http/json_builder.h"
#include "core/http/rfc3339.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "wrappers/internal/merged_listing.h"
#include "wrappers/internal/required_member.h"
#include "wrappers/internal/wrapper_settings.h"

namespace qz {
namespace {

using cloudwrap_internal::OfItem;
using google::tasks::TQZGTasks;
using google::tasks::TQZTask;
using google::tasks::TQZTaskList;
using google::tasks::TQZTaskLists;
using google::tasks::TQZTasks;

constexpr char kDefaultList[] = "@default";
// The most tasks the service sends in one page.
constexpr int kPageSize = 100;

std::string StatusName(TQZGTaskStatus status) {
  return status == TQZGTaskStatus::tsCompleted ? "completed" : "needsAction";
}

double DateOrNone(const QZString& text) {
  return text.HasValue() ? TQZRfc3339::Parse(text.Value()) : rtl::kMaxDateTime;
}

// The service keeps a task's due as a date and sends it as that day's midnight UTC: the date part
// is the day, whatever the local zone (DESIGN, fault fixes).
double DueOrNone(const QZString& text) {
  if (!text.HasValue()) return rtl::kMaxDateTime;
  const std::string_view due = text.Value();
  return TQZRfc3339::Parse(due.substr(0, due.find_first_of("Tt")));
}

// The day of `due` as the service's date text.
std::string DueToStr(double due) {
  return TQZRfc3339::DateToStr(std::trunc(due)) + "T00:00:00.000Z";
}

// The due of a task as sent, "" for none.
std::string DueText(const TQZTaskData& data) {
  return data.FDue == rtl::kMaxDateTime ? std::string() : DueToStr(data.FDue);
}

// The members of a task that `modified` changes against `original`, as the body of a patch: what
// the builder did not change stays as the server has it, edits made elsewhere included. A due
// taken away goes out as JSON null; a task set back to needs-action has its completion cleared
// with it, which the service keeps otherwise.
TQZJson::TBuilder TaskChanges(const TQZTaskData& modified, const TQZTaskData& original) {
  TQZJson::TBuilder b = TQZJson::Encode(false);
  b.Value(TQZJson::jvBeginObject);
  if (modified.FTitle != original.FTitle) b.Prop("title").Value(modified.FTitle);
  if (modified.FNotes != original.FNotes) b.Prop("notes").Value(modified.FNotes);
  if (modified.FStatus != original.FStatus) {
    b.Prop("status").Value(StatusName(modified.FStatus));
    if (modified.FStatus == TQZGTaskStatus::tsNeedsAction) {
      b.Prop("completed").Value(TQZJson::jvNull);
    }
  }
  if (const std::string due = DueText(modified); due != DueText(original)) {
    b.Prop("due");
    if (due.empty()) {
      b.Value(TQZJson::jvNull);
    } else {
      b.Value(due);
    }
  }
  b.EndObject();
  return b;
}

// The prepared values as the body of an insert.
std::unique_ptr<TQZTask> ToInfo(const TQZTaskData& data) {
  auto info = std::make_unique<TQZTask>();
  if (!data.FId.empty()) info->SetId(data.FId);
  info->SetTitle(data.FTitle);
  info->SetNotes(data.FNotes);
  info->SetStatus(StatusName(data.FStatus));
  if (data.FDue != rtl::kMaxDateTime) info->SetDue(DueToStr(data.FDue));
  return info;
}

AutoFreeW<TQZTaskData> DataOf(PQZGTask task) { return task ? task->FData : nullptr; }

// `answer`, a task list an operation gives back, once it carries the list's id and title.
const TQZTaskList& Checked(const TQZTaskList& answer) {
  cloudwrap_internal::RequireMember(answer.GetId(), "id");
  cloudwrap_internal::RequireMember(answer.GetTitle(), "title");
  return answer;
}

// `answer`, a task an operation gives back, once it carries the task's id.
const TQZTask& Checked(const TQZTask& answer) {
  cloudwrap_internal::RequireMember(answer.GetId(), "id");
  return answer;
}

}  // namespace

TQZTaskListData::~TQZTaskListData() = default;
TQZGTasksWrapper& TQZTaskListData::Wrapper() const { return WrapperAs<TQZGTasksWrapper>(); }

TQZTaskData::TQZTaskData(const TQZRestWrapper& wrapper, AutoFreeW<TQZTaskListData> list,
                         AutoFreeW<TQZTaskData> parent, AutoFreeW<TQZTaskData> prev)
    : TQZRestHandle(wrapper),
      FList(std::move(list)),
      FParent(std::move(parent)),
      FPrev(std::move(prev)),
      FUpdated(rtl::kMaxDateTime),
      FDue(rtl::kMaxDateTime),
      FCompleted(rtl::kMaxDateTime) {}

TQZTaskData::~TQZTaskData() = default;
TQZGTasksWrapper& TQZTaskData::Wrapper() const { return WrapperAs<TQZGTasksWrapper>(); }

// Builder

TQZGTask::TBuilder TQZGTask::TBuilder::Title(const std::string& value) const {
  return Set(&TQZTaskData::FTitle, value);
}
TQZGTask::TBuilder TQZGTask::TBuilder::Notes(const std::string& value) const {
  return Set(&TQZTaskData::FNotes, value);
}
TQZGTask::TBuilder TQZGTask::TBuilder::Status(TQZGTaskStatus value) const {
  return Set(&TQZTaskData::FStatus, value);
}
TQZGTask::TBuilder TQZGTask::TBuilder::Due(double value) const {
  return Set(&TQZTaskData::FDue, value);
}
void TQZGTask::TBuilder::ResetDue() const { FModified->FDue = rtl::kMaxDateTime; }

TQZGTask TQZGTask::TBuilder::Execute() const {
  return Send(FAction == TBuilderAction::tbaAddTask, &TQZGTasksWrapper::AddTask,
              &TQZGTasksWrapper::UpdateTask);
}

void TQZGTask::TBuilder::InitForAdd(const TQZRestWrapper& service, AutoFreeW<TQZTaskListData> list,
                                    PQZGTask parent, PQZGTask prev) {
  FAction = TBuilderAction::tbaAddTask;
  StartAdd(std::make_shared<TQZTaskData>(service, std::move(list), DataOf(parent), DataOf(prev)));
}

void TQZGTask::TBuilder::InitForUpdate(const TQZGTask& task) {
  FAction = TBuilderAction::tbaUpdate;
  StartUpdate(task.FData);
}

// Task and list handles

void TQZGTask::Delete() const { FData->Wrapper().DeleteTask(*FData); }

void TQZGTask::MoveInto(PQZGTask parent, PQZGTask prev) const {
  FData->Wrapper().MoveTask(*FData, parent, prev);
}

TQZGTask::TBuilder TQZGTask::Update() const {
  FData->Wrapper();  // "Service has been destroyed." before anything is prepared
  TBuilder builder;
  builder.InitForUpdate(*this);
  return builder;
}

TQZGTask::TBuilder TQZGTask::Add(PQZGTask prev) const {
  TBuilder builder;
  builder.InitForAdd(FData->Wrapper(), FData->FList, this, prev);
  return builder;
}

bool TQZGTask::TryGetParent(TQZGTask& parent) const {
  parent = TQZGTask(FData->FParent);
  return FData->FParent != nullptr;
}

bool TQZGTask::GetHasDue() const { return FData->FDue != rtl::kMaxDateTime; }

TQZGTask TQZGTask::GetParent() const {
  if (!FData->FParent) throw EQZRestWrapperError("Task has no parent task");
  return TQZGTask(FData->FParent);
}

void TQZGTaskList::Delete() const { FData->Wrapper().DeleteList(*FData); }
void TQZGTaskList::Clear() const { FData->Wrapper().ClearList(*FData); }
void TQZGTaskList::Tasks(const TQZGTask::TProc& proc) const {
  FData->Wrapper().GetTasks(*FData, proc);
}
std::vector<TQZGTask> TQZGTaskList::Tasks() const {
  std::vector<TQZGTask> tasks;
  Tasks([&tasks](const TQZGTask& task) { tasks.push_back(task); });
  return tasks;
}

TQZGTask::TBuilder TQZGTaskList::Add(PQZGTask parent, PQZGTask prev) const {
  TQZGTask::TBuilder builder;
  builder.InitForAdd(FData->Wrapper(), FData, parent, prev);
  return builder;
}

void TQZGTaskList::SetTitle(const std::string& value) const {
  FData->Wrapper().UpdateList(*FData, value);
}

// Wrapper

TQZServiceClass TQZGTasksWrapper::GetServiceClass() { return &CreateServiceOf<TQZGTasks>; }

QZ_DEFINE_COMPONENT_CLASS(TQZGTasksWrapper, TQZRestWrapper,
                          cloudwrap_internal::GoogleWrapperSettings())

TQZGTasksWrapper::TQZGTasksWrapper(rtl::Component* owner)
    : TQZRestWrapper(owner, GetServiceClass()) {}

TQZGTasksWrapper::~TQZGTasksWrapper() = default;

void TQZGTasksWrapper::SetListInfo(TQZTaskListData& list, const QZObject& info) {
  const auto* answer = dynamic_cast<const TQZTaskList*>(&info);
  if (answer == nullptr) throw rtl::InvalidCast();
  list.FId = answer->GetId().ValueOrDefault("");
  list.FTitle = answer->GetTitle().ValueOrDefault("");
}

void TQZGTasksWrapper::SetTaskInfo(TQZTaskData& task, const QZObject& info) {
  const auto* answer = dynamic_cast<const TQZTask*>(&info);
  if (answer == nullptr) throw rtl::InvalidCast();
  task.FId = answer->GetId().ValueOrDefault("");
  task.FTitle = answer->GetTitle().ValueOrDefault("");
  task.FNotes = answer->GetNotes().ValueOrDefault("");
  task.FStatus = StatusFromStr(answer->GetStatus().ValueOrDefault(""));
  task.FUpdated = DateOrNone(answer->GetUpdated());
  task.FDue = DueOrNone(answer->GetDue());
  task.FCompleted = DateOrNone(answer->GetCompleted());
}

TQZGTaskStatus TQZGTasksWrapper::StatusFromStr(const std::string& status) {
  return status == "completed" ? TQZGTaskStatus::tsCompleted : TQZGTaskStatus::tsNeedsAction;
}

TQZGTaskList TQZGTasksWrapper::Default() {
  if (!FDefIninted) {
    Converting([&] {
      const std::unique_ptr<TQZTaskList> answer =
          RequireAnswer(ServiceAs<TQZGTasks>().Tasklists_Get().Tasklist(kDefaultList).Execute());
      auto data = std::make_shared<TQZTaskListData>(*this);
      SetListInfo(*data, Checked(*answer));
      FDefault = TQZGTaskList(std::move(data));
    });
    FDefIninted = true;
  }
  return FDefault;
}

void TQZGTasksWrapper::TaskLists(const std::function<void(const TQZGTaskList& list)>& proc) {
  Converting([&] {
    cloudwrap_internal::MergedListing<TQZGTaskList> listing;
    ForEachTokenPage([&] { return ServiceAs<TQZGTasks>().Tasklists_List(); },
                     [&](TQZTaskLists& answer) {
                       auto items = answer.GetItems();  // left out when there are none
                       for (int i = 0; i < items.Count(); ++i) {
                         auto data = std::make_shared<TQZTaskListData>(*this);
                         SetListInfo(*data, *RequireAnswer(items[i]));
                         const std::string id = data->FId;
                         listing.Add(id, TQZGTaskList(std::move(data)));
                       }
                     });
    listing.ForEach(proc);
  });
}

std::vector<TQZGTaskList> TQZGTasksWrapper::TaskLists() {
  std::vector<TQZGTaskList> lists;
  TaskLists([&lists](const TQZGTaskList& list) { lists.push_back(list); });
  return lists;
}

TQZGTaskList TQZGTasksWrapper::Add(const std::string& title) {
  return Converting([&] {
    auto body = std::make_unique<TQZTaskList>();
    body->SetTitle(title);
    const std::unique_ptr<TQZTaskList> answer =
        RequireAnswer(ServiceAs<TQZGTasks>().Tasklists_Insert().Body(std::move(body)).Execute());
    auto data = std::make_shared<TQZTaskListData>(*this);
    SetListInfo(*data, Checked(*answer));
    return TQZGTaskList(std::move(data));
  });
}

void TQZGTasksWrapper::UpdateList(TQZTaskListData& list, const std::string& title) {
  Converting([&] {
    auto body = std::make_unique<TQZTaskList>();
    body->SetId(list.FId);
    body->SetTitle(title);
    const std::unique_ptr<TQZTaskList> answer = RequireAnswer(ServiceAs<TQZGTasks>()
                                                                  .Tasklists_Update()
                                                                  .Tasklist(list.FId)
                                                                  .Body(std::move(body))
                                                                  .Execute());
    SetListInfo(list, OfItem(Checked(*answer), list.FId));
  });
}

void TQZGTasksWrapper::DeleteList(TQZTaskListData& list) {
  Converting([&] {
    SendExpectingNoContent<TQZGTasks::TTasklists_Delete>(
        ServiceAs<TQZGTasks>(), [&](auto record) { record.Tasklist(list.FId); });
  });
}

void TQZGTasksWrapper::ClearList(TQZTaskListData& list) {
  Converting([&] {
    SendExpectingNoContent<TQZGTasks::TTasks_Clear>(
        ServiceAs<TQZGTasks>(), [&](auto record) { record.Tasklist(list.FId); });
  });
}

void TQZGTasksWrapper::GetTasks(TQZTaskListData& list, const TQZGTask::TProc& proc) {
  struct Entry {
    AutoFreeW<TQZTaskData> data;
    std::string parent_id;
  };
  Converting([&] {
    cloudwrap_internal::MergedListing<Entry> listing;
    ForEachTokenPage(
        [&] {
          // Tasks completed in Google's own apps, and those a Clear hid, are hidden: the service
          // lists them only when asked to, and completed ones only while not told otherwise.
          return ServiceAs<TQZGTasks>()
              .Tasks_List()
              .Tasklist(list.FId)
              .MaxResults(kPageSize)
              .ShowCompleted(true)
              .ShowHidden(true);
        },
        [&](TQZTasks& answer) {
          auto items = answer.GetItems();  // left out when there are none
          for (int i = 0; i < items.Count(); ++i) {
            const TQZTask& item = *RequireAnswer(items[i]);
            Entry entry{std::make_shared<TQZTaskData>(*this, list.ToAutoFree(), nullptr, nullptr),
                        item.GetParent().ValueOrDefault("")};
            SetTaskInfo(*entry.data, item);
            const std::string id = entry.data->FId;
            listing.Add(id, std::move(entry));
          }
        });
    // The links, in listing order across pages: the parent by its id, the previous sibling as the
    // task just before of the same parent. The listing holds every task until all are passed.
    std::unordered_map<std::string, AutoFreeW<TQZTaskData>> by_id;
    listing.ForEach([&](const Entry& entry) { by_id.emplace(entry.data->FId, entry.data); });
    const Entry* previous = nullptr;
    listing.ForEach([&](const Entry& entry) {
      if (auto parent = by_id.find(entry.parent_id); parent != by_id.end()) {
        entry.data->FParent = parent->second;
      }
      if (previous != nullptr && previous->parent_id == entry.parent_id) {
        entry.data->FPrev = previous->data;
      }
      previous = &entry;
    });
    listing.ForEach([&](const Entry& entry) { proc(TQZGTask(entry.data)); });
  });
}

TQZGTask TQZGTasksWrapper::AddTask(TQZTaskData& data) {
  return Converting([&] {
    auto request = ServiceAs<TQZGTasks>().Tasks_Insert().Tasklist(data.ListId());
    if (data.FParent) request.Parent(data.ParentId());
    if (data.FPrev) request.Previous(data.PrevId());
    const std::unique_ptr<TQZTask> answer = RequireAnswer(request.Body(ToInfo(data)).Execute());
    auto added = std::make_shared<TQZTaskData>(*this, data.FList, data.FParent, data.FPrev);
    SetTaskInfo(*added, Checked(*answer));
    return TQZGTask(std::move(added));
  });
}

// Sends only what the builder changed, with the service's patch operation, so that nothing the
// user did not touch is lost (DESIGN, fault fixes). The body is written here, as the typed task
// cannot hold the JSON null a patch needs.
TQZGTask TQZGTasksWrapper::UpdateTask(TQZTaskData& modified, TQZTaskData& original) {
  return Converting([&] {
    const std::unique_ptr<TQZTask> answer = SendWithBody<TQZTask, TQZGTasks::TTasks_Patch>(
        ServiceAs<TQZGTasks>(),
        [&](auto record) { record.Tasklist(modified.ListId()).Task(modified.FId); },
        TaskChanges(modified, original));
    SetTaskInfo(original, OfItem(Checked(*answer), original.FId));
    return TQZGTask(original.ToAutoFree());
  });
}

void TQZGTasksWrapper::DeleteTask(TQZTaskData& data) {
  Converting([&] {
    SendExpectingNoContent<TQZGTasks::TTasks_Delete>(ServiceAs<TQZGTasks>(), [&](auto record) {
      record.Tasklist(data.ListId()).Task(data.FId);
    });
  });
}

void TQZGTasksWrapper::MoveTask(TQZTaskData& data, PQZGTask parent, PQZGTask prev) {
  Converting([&] {
    auto request = ServiceAs<TQZGTasks>().Tasks_Move().Tasklist(data.ListId()).Task(data.FId);
    if (parent) request.Parent(parent->GetId());
    if (prev) request.Previous(prev->GetId());
    const std::unique_ptr<TQZTask> answer = RequireAnswer(request.Execute());
    SetTaskInfo(data, OfItem(Checked(*answer), data.FId));
    data.FParent = DataOf(parent);
    data.FPrev = DataOf(prev);
  });
}

}  // namespace qz
