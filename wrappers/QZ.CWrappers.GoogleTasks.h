// Google Tasks for applications (part of unit QZ.CWrappers.Google): task lists and their tasks as
// value handles, with the parent/child tree and the sibling order rebuilt from the service's flat
// listing, and a builder for adding and changing tasks. A task's due, completion and update times
// are rtl::kMaxDateTime when the service reports none.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"
#include "wrappers/edit_builder.h"

namespace qz {

enum class TQZGTaskStatus { tsNeedsAction, tsCompleted };

class TQZGTasksWrapper;
class TQZGTask;
using PQZGTask = const TQZGTask*;

class QZ_EXPORT TQZTaskListData : public TQZRestHandle, public IToSelfW<TQZTaskListData> {
 public:
  explicit TQZTaskListData(const TQZRestWrapper& wrapper) : TQZRestHandle(wrapper) {}
  ~TQZTaskListData() override;
  TQZGTasksWrapper& Wrapper() const;

  std::string FId;
  std::string FTitle;
};

class QZ_EXPORT TQZTaskData : public TQZRestHandle, public IToSelfW<TQZTaskData> {
 public:
  // A new task of `list` with these links (empty: none), status needs-action and no dates.
  TQZTaskData(const TQZRestWrapper& wrapper, AutoFreeW<TQZTaskListData> list,
              AutoFreeW<TQZTaskData> parent, AutoFreeW<TQZTaskData> prev);
  TQZTaskData(const TQZTaskData& copy_from) = default;
  ~TQZTaskData() override;

  TQZGTasksWrapper& Wrapper() const;
  std::string ListId() const { return FList->FId; }
  std::string ParentId() const { return FParent ? FParent->FId : std::string(); }
  std::string PrevId() const { return FPrev ? FPrev->FId : std::string(); }

  AutoFreeW<TQZTaskListData> FList;
  AutoFreeW<TQZTaskData> FParent;
  AutoFreeW<TQZTaskData> FPrev;
  std::string FId;
  std::string FTitle;
  double FUpdated;
  std::string FNotes;
  TQZGTaskStatus FStatus = TQZGTaskStatus::tsNeedsAction;
  double FDue;
  double FCompleted;
};

// A task: a counted reference to its data object, shared by every copy.
class QZ_EXPORT TQZGTask {
 public:
  using TProc = std::function<void(const TQZGTask& task)>;

  // Values prepared for a new task or for a change of one; each setter returns a copy, so calls
  // chain. Execute sends the request (again on every call).
  class QZ_EXPORT TBuilder : public TQZEditBuilder<TBuilder, TQZTaskData> {
   public:
    enum class TBuilderAction { tbaAddTask, tbaUpdate };

    TBuilder Title(const std::string& value) const;
    TBuilder Notes(const std::string& value) const;
    TBuilder Status(TQZGTaskStatus value) const;
    // The service keeps the date only: the day of `value` is sent, whatever the local zone.
    TBuilder Due(double value) const;
    // No due date is sent.
    void ResetDue() const;
    TQZGTask Execute() const;

    void InitForAdd(const TQZRestWrapper& service, AutoFreeW<TQZTaskListData> list, PQZGTask parent,
                    PQZGTask prev);
    void InitForUpdate(const TQZGTask& task);

    TBuilderAction FAction = TBuilderAction::tbaAddTask;
  };

  TQZGTask() = default;
  explicit TQZGTask(AutoFreeW<TQZTaskData> data) : FData(std::move(data)) {}

  void Delete() const;
  // Moves the task under `parent` (nullptr: top level), directly after `prev` (nullptr: first).
  void MoveInto(PQZGTask parent, PQZGTask prev = nullptr) const;
  TBuilder Update() const;
  // A builder for a new subtask of this task, directly after `prev` when given.
  TBuilder Add(PQZGTask prev = nullptr) const;
  bool TryGetParent(TQZGTask& parent) const;

  std::string GetId() const { return FData->FId; }
  std::string GetTitle() const { return FData->FTitle; }
  std::string GetNotes() const { return FData->FNotes; }
  TQZGTaskStatus GetStatus() const { return FData->FStatus; }
  // The due date at 00:00, the day the service keeps in any local zone.
  double GetDue() const { return FData->FDue; }
  bool GetHasDue() const;
  double GetCompleted() const { return FData->FCompleted; }
  double GetUpdated() const { return FData->FUpdated; }
  // Throws EQZRestWrapperError "Task has no parent task" for a top-level task.
  TQZGTask GetParent() const;
  bool GetHasParent() const { return FData->FParent != nullptr; }

  AutoFreeW<TQZTaskData> FData;
};

class QZ_EXPORT TQZGTaskList {
 public:
  TQZGTaskList() = default;
  explicit TQZGTaskList(AutoFreeW<TQZTaskListData> data) : FData(std::move(data)) {}

  void Delete() const;
  // Marks the list's completed tasks hidden at the service, which then leaves them out of a
  // listing that does not ask for hidden tasks; Tasks asks for them and lists them, as completed.
  void Clear() const;
  // The list's tasks, every page of them, each once (where pages overlap because the list changed
  // while it was read, as its later copy), linked to its parent and previous sibling; the order of
  // the calls is not defined. `proc` is called once every page has been read. Every task the list
  // holds is listed, hidden ones too: tasks completed in Google's own apps and those a Clear hid,
  // as completed.
  void Tasks(const TQZGTask::TProc& proc) const;
  std::vector<TQZGTask> Tasks() const;
  // A builder for a new task under `parent` (nullptr: top level), after `prev` when given.
  TQZGTask::TBuilder Add(PQZGTask parent = nullptr, PQZGTask prev = nullptr) const;

  std::string GetId() const { return FData->FId; }
  std::string GetTitle() const { return FData->FTitle; }
  // Renames the list at the service.
  void SetTitle(const std::string& value) const;

  AutoFreeW<TQZTaskListData> FData;
};

class QZ_EXPORT TQZGTasksWrapper : public TQZRestWrapper {
  QZ_CLASS(TQZGTasksWrapper)
  static TQZServiceClass GetServiceClass();

  explicit TQZGTasksWrapper(rtl::Component* owner = nullptr);
  ~TQZGTasksWrapper() override;

  // The user's default list, read once and kept.
  TQZGTaskList Default();
  // The task lists in answer order, every page of them, each once as Tasks gives tasks.
  void TaskLists(const std::function<void(const TQZGTaskList& list)>& proc);
  std::vector<TQZGTaskList> TaskLists();
  TQZGTaskList Add(const std::string& title);

  // The operations behind the handles.
  TQZGTask AddTask(TQZTaskData& data);
  TQZGTask UpdateTask(TQZTaskData& modified, TQZTaskData& original);
  void DeleteTask(TQZTaskData& data);
  void MoveTask(TQZTaskData& data, PQZGTask parent, PQZGTask prev);
  void GetTasks(TQZTaskListData& list, const TQZGTask::TProc& proc);
  void ClearList(TQZTaskListData& list);
  void DeleteList(TQZTaskListData& list);
  void UpdateList(TQZTaskListData& list, const std::string& title);
  static void SetListInfo(TQZTaskListData& list, const QZObject& info);
  static void SetTaskInfo(TQZTaskData& task, const QZObject& info);
  static TQZGTaskStatus StatusFromStr(const std::string& status);

 private:
  TQZGTaskList FDefault;
  bool FDefIninted = false;
};

}  // namespace qz
