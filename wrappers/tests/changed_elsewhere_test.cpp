// The wrappers over the fakes of their services, side by side, when items change at the service
// while a wrapper works with them: a listing that changes while it is read (an item added at the
// front between the first two pages moves the last item of the first page onto the second, as a
// service that pages by position does), and a file renamed elsewhere before its content is
// replaced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/stream.h"
#include "wrappers/QZ.CWrappers.BoxNet.h"
#include "wrappers/QZ.CWrappers.DropBox.h"
#include "wrappers/QZ.CWrappers.Google.h"
#include "wrappers/QZ.CWrappers.GoogleCalendars.h"
#include "wrappers/QZ.CWrappers.GooglePeople.h"
#include "wrappers/QZ.CWrappers.GoogleTasks.h"
#include "wrappers/tests/fake_box.h"
#include "wrappers/tests/fake_calendar.h"
#include "wrappers/tests/fake_drive.h"
#include "wrappers/tests/fake_dropbox.h"
#include "wrappers/tests/fake_listing.h"
#include "wrappers/tests/fake_people.h"
#include "wrappers/tests/fake_tasks.h"
#include "wrappers/tests/wrapper_on_fake.h"

namespace qz {
namespace {

using testing::At;
using testing::ChangeAfterNextAnswer;
using ::testing::ElementsAreArray;
using testing::OnFake;

constexpr const char* kNames[] = {"a", "b", "c"};

// What `label` gives for each of `items`, in order.
template <class T, class F>
std::vector<std::string> Labels(const std::vector<T>& items, F&& label) {
  std::vector<std::string> labels;
  for (const T& item : items) labels.push_back(label(item));
  return labels;
}

std::vector<std::string> FileNames(const std::vector<TQZCloudFile>& files) {
  return Labels(files, [](const TQZCloudFile& file) { return file.GetName(); });
}

std::vector<std::string> DriveFiles() {
  OnFake<testing::FakeDrive, TQZGDriveWrapper> on;
  for (const char* name : kNames) on.fake.Add({name, "text/plain", "root"});
  on.fake.SetPageSize(2);
  ChangeAfterNextAnswer(on.fake.Server(), [&] {
    on.fake.Add({"new", "text/plain", "root"}, At::kFront);
  });
  return FileNames(on.wrapper.Root().Files());
}

std::vector<std::string> DropBoxFiles() {
  OnFake<testing::FakeDropBox, TQZDropBoxWrapper> on({"api.dropboxapi.com"});
  for (const char* name : kNames) on.fake.Add({std::string("/") + name, false, "x"});
  on.fake.SetPageSize(2);
  // Dropbox's fake lists by path.
  ChangeAfterNextAnswer(on.fake.Server(), [&] { on.fake.Add({"/0-new", false, "x"}); });
  return FileNames(on.wrapper.Root().Files());
}

std::vector<std::string> BoxFiles() {
  OnFake<testing::FakeBox, TQZBoxNetWrapper> on({"api.box.com"});
  for (const char* name : kNames) on.fake.Add("0", "file", name);
  on.fake.SetPageSize(2);
  ChangeAfterNextAnswer(on.fake.Server(), [&] { on.fake.Add("0", "file", "new", "", At::kFront); });
  return FileNames(on.wrapper.Root().Files());
}

std::vector<std::string> TaskLists() {
  OnFake<testing::FakeTasks, TQZGTasksWrapper> on;
  for (const char* name : kNames) on.fake.AddList(name);
  on.fake.SetPageCap(2);
  ChangeAfterNextAnswer(on.fake.Server(), [&] { on.fake.AddList("new", At::kFront); });
  return Labels(on.wrapper.TaskLists(), [](const TQZGTaskList& list) { return list.GetTitle(); });
}

std::vector<std::string> Tasks() {
  OnFake<testing::FakeTasks, TQZGTasksWrapper> on;
  const std::string list = on.fake.AddList("My Tasks");
  for (const char* name : kNames) on.fake.AddTask({name, list, name});
  on.fake.SetPageCap(2);
  const TQZGTaskList listed = on.wrapper.Default();
  ChangeAfterNextAnswer(on.fake.Server(), [&] {
    on.fake.AddTask({"new", list, "new"}, At::kFront);
  });
  return Labels(listed.Tasks(), [](const TQZGTask& task) { return task.GetTitle(); });
}

std::vector<std::string> Calendars() {
  OnFake<testing::FakeCalendar, TQZGCalendarsWrapper> on;
  for (const char* name : kNames) on.fake.AddCalendar(name);
  on.fake.SetPageCap(2);
  ChangeAfterNextAnswer(on.fake.Server(), [&] { on.fake.AddCalendar("new", At::kFront); });
  return Labels(on.wrapper.Calendars(),
                [](const TQZGCalendar& calendar) { return calendar.GetSummary(); });
}

std::vector<std::string> Events() {
  OnFake<testing::FakeCalendar, TQZGCalendarsWrapper> on;
  const std::string primary = on.fake.PrimaryId();
  for (const char* name : kNames) {
    on.fake.AddEvent(primary, std::string(R"("summary":")") + name + "\"");
  }
  on.fake.SetPageCap(2);
  const TQZGCalendar listed = on.wrapper.Primary();
  ChangeAfterNextAnswer(on.fake.Server(),
                        [&] { on.fake.AddEvent(primary, R"("summary":"new")", At::kFront); });
  return Labels(listed.Events().Execute(),
                [](const TQZGEvent& event) { return event.GetSummary(); });
}

std::vector<std::string> Connections() {
  OnFake<testing::FakePeople, TQZGPeopleWrapper> on;
  for (const char* name : kNames) on.fake.AddContact(testing::FakePeople::Person(name));
  on.fake.SetPageSize(2);
  ChangeAfterNextAnswer(on.fake.Server(), [&] {
    on.fake.AddContact(testing::FakePeople::Person("new"), At::kFront);
  });
  return Labels(on.wrapper.Connections(), [](const TQZGPerson& person) { return person.GetId(); });
}

// A listing gave the item that the change moved twice (121 items of a Box folder of 120), and
// Tasks failed with a bare std::invalid_argument that lost everything read. Each item is held
// once; the item added before the reading had come that far is not seen, as the service's pages
// do not give it.
TEST(ChangedElsewhereTest, AListingThatChangesBetweenPagesHoldsEachItemOnce) {
  struct Row {
    const char* listing;
    std::function<std::vector<std::string>()> read;
    std::vector<std::string> listed;
  };
  const Row rows[] = {
      {"Drive files", DriveFiles, {"a", "b", "c"}},
      {"Dropbox files", DropBoxFiles, {"a", "b", "c"}},
      {"Box files", BoxFiles, {"a", "b", "c"}},
      {"task lists", TaskLists, {"a", "b", "c"}},
      {"tasks", Tasks, {"a", "b", "c"}},
      {"calendars", Calendars, {"Main", "a", "b", "c"}},  // the primary calendar comes first
      {"events", Events, {"a", "b", "c"}},
      {"contacts", Connections, {"a", "b", "c"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.listing);
    std::vector<std::string> listed;
    EXPECT_NO_THROW(listed = row.read());
    EXPECT_THAT(listed, ElementsAreArray(row.listed));
  }
}

// The name a file has at the service once its content was replaced, and the name its handle
// shows then; the file was listed as Photo.JPG and renamed elsewhere to `kRenamed` before.
struct Names {
  std::string stored;
  std::string shown;
};
constexpr char kRenamed[] = "Renamed-elsewhere.JPG";

Names NewDriveContent() {
  OnFake<testing::FakeDrive, TQZGDriveWrapper> on;
  const std::string id = on.fake.Add({"Photo.JPG", "image/jpeg", "root", "v1"});
  const TQZCloudFile file = on.wrapper.Root().Files().at(0);
  on.fake.Edit(id, [](testing::FakeDrive::Item& item) { item.name = kRenamed; });
  rtl::MemoryStream content(rtl::Bytes{'v', '2'});
  file.Upload(content);
  return {on.fake.Get(id).name, file.GetName()};
}

Names NewBoxContent() {
  OnFake<testing::FakeBox, TQZBoxNetWrapper> on({"api.box.com", "upload.box.com"});
  const std::string id = on.fake.Add("0", "file", "Photo.JPG", "v1");
  const TQZCloudFile file = on.wrapper.Root().Files().at(0);
  on.fake.Edit(id, [](testing::FakeBox::Item& item) { item.name = kRenamed; });
  rtl::MemoryStream content(rtl::Bytes{'v', '2'});
  file.Upload(content);
  return {on.fake.Get(id).name, file.GetName()};
}

// Box renamed a file back to the name its handle had read when a new version went up with that
// name: a rename made elsewhere in between was undone, silently. A content replacement sends no
// name; the handle then shows the name the service has. (Dropbox addresses a file by its path, and
// a new version there carries no name but that path.)
TEST(ChangedElsewhereTest, AContentReplacementKeepsANameGivenElsewhere) {
  struct Row {
    const char* service;
    std::function<Names()> replace;
  };
  const Row rows[] = {{"Drive", NewDriveContent}, {"Box", NewBoxContent}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.service);
    const Names names = row.replace();
    EXPECT_EQ(names.stored, kRenamed);
    EXPECT_EQ(names.shown, kRenamed);
  }
}

}  // namespace
}  // namespace qz
