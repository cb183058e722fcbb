// The Drive service component as the form designer sees it: created from its class reference on
// a design form, it joins the form's component model like any control.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "platform/rtl/component.h"

namespace qz {
namespace {

using google::drive::TQZGDrive;

class Watcher : public rtl::Component {
 public:
  using rtl::Component::Component;
  void Notification(rtl::Component* component, rtl::Operation operation) override {
    rtl::Component::Notification(component, operation);
    if (operation == rtl::Operation::opRemove) removed.push_back(component);
  }
  std::vector<rtl::Component*> removed;
};

TEST(DriveClassReferenceTest, CreatedOnADesignFormJoinsItsComponentModel) {
  const rtl::ClassInfo& drive_class = TQZGDrive::StaticClass();
  EXPECT_EQ(drive_class.Name(), "TQZGDrive");
  EXPECT_TRUE(drive_class.InheritsFrom(TQZRestService::StaticClass()));
  ASSERT_TRUE(drive_class.CanCreate());

  rtl::Component form;
  form.SetDesigning(true);
  rtl::Component* created = drive_class.Create(&form);
  created->SetName("GDrive1");

  ASSERT_NE(dynamic_cast<TQZGDrive*>(created), nullptr);
  EXPECT_EQ(&created->GetClass(), &drive_class);
  EXPECT_EQ(created->Owner(), &form);
  EXPECT_TRUE(created->IsDesigning());
  EXPECT_EQ(form.FindComponent("gdrive1"), created);

  Watcher watcher;  // a component on another form that refers to the service
  watcher.FreeNotification(created);
  rtl::ComponentRef<rtl::Component> ref(created);
  delete created;
  EXPECT_EQ(watcher.removed, std::vector<rtl::Component*>{created});
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_FALSE(ref);
}

TEST(DriveClassReferenceTest, FreedWithTheFormThatOwnsIt) {
  auto form = std::make_unique<rtl::Component>();
  Watcher watcher;
  rtl::Component* created = TQZGDrive::StaticClass().Create(form.get());
  watcher.FreeNotification(created);
  EXPECT_FALSE(created->IsDesigning());  // a running form's components are not designing
  form.reset();
  EXPECT_EQ(watcher.removed, std::vector<rtl::Component*>{created});
}

}  // namespace
}  // namespace qz
