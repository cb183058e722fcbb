// What the class information of service components and wrappers publishes: exactly
// their settings and events, written through to the shared state, and stored only when they are
// not the defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bindings/dropbox/QZ.Connection.DropBox.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "platform/rtl/persistent.h"
#include "wrappers/QZ.CWrappers.DropBox.h"
#include "wrappers/QZ.CWrappers.Google.h"

namespace qz {
namespace {

using google::drive::TQZGDrive;

// Name, type name and whether it can be set, of each published property.
using Published = std::map<std::string, std::pair<std::string, bool>>;

// Takes a property as settable when its entry has a setter. The map orders by name, so the order
// of declaration does not matter to a comparison.
Published PublishedOf(const rtl::ClassInfo& info) {
  Published published;
  for (const rtl::PropertyInfo* p : info.Properties())
    published[std::string(p->name)] = {std::string(p->type_name), static_cast<bool>(p->set)};
  return published;
}

// A failed read is reported but does not stop the test; the caller then gets a default-constructed
// value.
rtl::PropertyValue Get(const rtl::Object& o, std::string_view name) {
  rtl::PropertyValue value;
  EXPECT_TRUE(rtl::GetPublishedProperty(o, name, value)) << name;
  return value;
}

// `name` must be a published property of the object's class, since the entry found is dereferenced
// at once.
bool Stored(const rtl::Object& o, std::string_view name) {
  return rtl::IsStoredProperty(o, *o.GetClass().FindProperty(name));
}

// Compares whole maps, so an extra property fails as surely as a missing one. Events are listed
// with false, being published without a setter.
TEST(PublishedSettingsTest, ClassesPublishExactlyTheirSettingsAndEvents) {
  const Published service = {{"ClientId", {"string", true}},
                             {"Secret", {"string", true}},
                             {"RedirectUrl", {"string", true}},
                             {"Scopes", {"TStrings", true}},
                             {"OnGetAuthUIClass", {"TOnGetAuthUIClass", false}},
                             {"OnTokenChanged", {"TNotifyEvent", false}}};
  const Published wrapper = {{"ClientId", {"string", true}},
                             {"Secret", {"string", true}},
                             {"RedirectUrl", {"string", true}},
                             {"Scopes", {"TStrings", true}},
                             {"OnTokenChanged", {"TNotifyEvent", false}}};
  // The Google Drive wrapper publishes two settings more than the Dropbox one. The service
  // component TQZGDrive publishes neither, which is why the next test puts it in a group through
  // SetGroup.
  Published google_wrapper = wrapper;
  google_wrapper["Group"] = {"Integer", true};
  google_wrapper["ApiKey"] = {"string", true};
  struct Row {
    const rtl::ClassInfo& info;
    const Published& published;
  };
  const Row rows[] = {{TQZGDrive::StaticClass(), service},
                      {TQZDropBox::StaticClass(), service},
                      {TQZGDriveWrapper::StaticClass(), google_wrapper},
                      {TQZDropBoxWrapper::StaticClass(), wrapper}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.info.Name());
    EXPECT_EQ(PublishedOf(row.info), row.published);
  }
}

TEST(PublishedSettingsTest, ClientIdThroughThePropertyReachesTheSharedState) {
  TQZGDrive first;
  TQZGDrive second;
  // Both components join group 7 before the id is set, so a value written to one must be readable
  // from the other.
  first.SetGroup(7);
  second.SetGroup(7);
  ASSERT_TRUE(rtl::SetPublishedProperty(first, "ClientId", std::string("client-1")));
  EXPECT_EQ(second.GetClientId(), "client-1");

  TQZDropBoxWrapper wrapper;
  ASSERT_TRUE(rtl::SetPublishedProperty(wrapper, "ClientId", std::string("client-2")));
  EXPECT_EQ(wrapper.Service().GetClientId(), "client-2");
  // A string list travels as one string with a line feed after each entry: "a\nb\n" becomes the
  // entries a and b, and reads back the same.
  ASSERT_TRUE(rtl::SetPublishedProperty(wrapper, "Scopes", std::string("a\nb\n")));
  EXPECT_EQ(wrapper.Service().Scopes(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Get(wrapper, "Scopes"), rtl::PropertyValue(std::string("a\nb\n")));

  TQZGDriveWrapper drive_wrapper;
  ASSERT_TRUE(rtl::SetPublishedProperty(drive_wrapper, "Group", std::int64_t{7}));
  EXPECT_EQ(drive_wrapper.Service().GetClientId(), "client-1");  // joined the group's state
  ASSERT_TRUE(rtl::SetPublishedProperty(drive_wrapper, "ApiKey", std::string("key")));
  // Shows the other direction: a key written through the wrapper arrives at a component that was
  // in the group before it.
  EXPECT_EQ(first.GetApiKey(), "key");
  // The event is published but has no setter, so setting it by name must report false.
  EXPECT_FALSE(rtl::SetPublishedProperty(drive_wrapper, "OnTokenChanged", std::string("x")));
}

TEST(PublishedSettingsTest, StoredOnlyWhenNotTheDefault) {
  TQZGDrive drive;
  TQZGDriveWrapper wrapper;
  // Neither object is in a group. The first round leaves other scopes on the drive, yet the
  // wrapper must start the second with its defaults, so the two may not share state.
  for (rtl::Component* c : std::vector<rtl::Component*>{&drive, &wrapper}) {
    SCOPED_TRACE(c->ClassName());
    // The client id counts as stored even though nothing has set it here.
    EXPECT_TRUE(Stored(*c, "ClientId"));
    EXPECT_FALSE(Stored(*c, "RedirectUrl"));
    EXPECT_FALSE(Stored(*c, "Scopes"));
    // Keeps the default as the class reports it. Putting it back must make the property unstored
    // again, so what counts is the value and not whether it was ever set.
    const rtl::PropertyValue redirect = Get(*c, "RedirectUrl");
    rtl::SetPublishedProperty(*c, "RedirectUrl", std::string("http://localhost:9000"));
    EXPECT_TRUE(Stored(*c, "RedirectUrl"));
    rtl::SetPublishedProperty(*c, "RedirectUrl", redirect);
    EXPECT_FALSE(Stored(*c, "RedirectUrl"));
    rtl::SetPublishedProperty(*c, "Scopes", std::string("https://example.com/scope\n"));
    EXPECT_TRUE(Stored(*c, "Scopes"));
  }
  EXPECT_FALSE(Stored(wrapper, "Group"));
  wrapper.SetGroup(3);
  EXPECT_TRUE(Stored(wrapper, "Group"));
  // The loop left the wrapper with other scopes; restoring the defaults on its service must show
  // through the wrapper's own property.
  wrapper.Service().SetDefaultScopes();
  EXPECT_FALSE(Stored(wrapper, "Scopes"));
}

}  // namespace
}  // namespace qz
