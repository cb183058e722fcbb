/*
 * Exercises the base of the component tree: ownership, notices of removal, class references,
 * published properties, assignment and the loading state. Destroying an owner frees what it owns,
 * and destroying a component tells its owner and those linked to it by FreeNotification. Watcher
 * records these notices, so the tests can destroy either side first and see who was told.
 */
#include "platform/ui/component.h"

#include <gtest/gtest.h>

#include "platform/ui/exceptions.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {
namespace {

// Records the components whose removal it hears of. The stored pointers may already dangle when a
// test looks at them, so compare them but never dereference them.
class Watcher : public Component {
 public:
  using Component::Component;
  void Notification(Component* component, Operation operation) override {
    Component::Notification(component, operation);
    if (operation == Operation::opRemove) removed.push_back(component);
  }
  std::vector<Component*> removed;
};

TEST(ComponentTest, OwnerFreesOwnedComponentsAndFindsThemByName) {
  auto owner = std::make_unique<Component>(nullptr);
  auto* a = NewOwned<Component>(*owner);
  a->SetName("First");
  // The reference does not own its target; it turns false once the owner has freed the component.
  ComponentRef<Component> ref(a);
  EXPECT_EQ(owner->FindComponent("first"), a);
  EXPECT_EQ(owner->ComponentCount(), 1);
  auto* b = NewOwned<Component>(*owner);
  // Names are unique within one owner regardless of case, so "FIRST" clashes with "First".
  EXPECT_THROW(b->SetName("FIRST"), Exception);
  owner.reset();
  EXPECT_FALSE(ref);
}

TEST(ComponentTest, FreeNotificationTellsTheOtherSideEitherWay) {
  Watcher watcher(nullptr);
  {
    Component other(nullptr);
    watcher.FreeNotification(&other);
    EXPECT_TRUE(watcher.removed.empty());
  }
  ASSERT_EQ(watcher.removed.size(), 1u);
  // The other way round: the watcher goes first, the other side must not call it later.
  auto other = std::make_unique<Component>(nullptr);
  {
    Watcher short_lived(nullptr);
    // The link has to be undone when short_lived dies, or the reset below would notify a destroyed
    // object.
    other->FreeNotification(&short_lived);
  }
  other.reset();
}

TEST(ComponentTest, OwnerIsToldWhenAnOwnedComponentGoes) {
  Watcher owner(nullptr);
  auto* child = NewOwned<Component>(owner);
  // Deleting an owned component directly is allowed: the owner drops it from its list and will not
  // free it a second time.
  delete child;
  ASSERT_EQ(owner.removed.size(), 1u);
  EXPECT_EQ(owner.removed[0], child);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(ComponentTest, ClassReferencesCreateInstancesAndKnowTheirAncestors) {
  const ClassInfo& edit_class = Edit::StaticClass();
  EXPECT_TRUE(edit_class.InheritsFrom(Control::StaticClass()));
  EXPECT_FALSE(Control::StaticClass().InheritsFrom(edit_class));
  Component owner(nullptr);
  // The instance belongs to the owner passed in, which frees it at the end of the test.
  Component* made = edit_class.Create(&owner);
  EXPECT_EQ(made->ClassName(), "Edit");
  EXPECT_TRUE(made->Is<WinControl>());
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(ComponentTest, PublishedPropertiesAreFoundByName) {
  Edit edit(nullptr);
  edit.SetText("abc");
  PropertyValue value;
  ASSERT_TRUE(GetPublishedProperty(edit, "text", value));
  EXPECT_EQ(std::get<std::string>(value), "abc");
  // Integers travel as std::int64_t in the variant. The new limit also cuts the text already
  // there, from "abc" to "ab".
  ASSERT_TRUE(SetPublishedProperty(edit, "MaxLength", PropertyValue{std::int64_t{2}}));
  EXPECT_EQ(edit.MaxLength(), 2);
  EXPECT_EQ(edit.Text(), "ab");
  EXPECT_FALSE(GetPublishedProperty(edit, "NoSuchProperty", value));
  // A value of the wrong type is refused with false, as an unknown name is, and not with an
  // exception.
  EXPECT_FALSE(SetPublishedProperty(edit, "MaxLength", PropertyValue{std::string("x")}));
}

TEST(ComponentTest, AssignBetweenUnrelatedClassesNamesBoth) {
  Component a(nullptr);
  Edit b(nullptr);
  try {
    a.Assign(b);
    FAIL();
  } catch (const EConvertError& e) {
    // The source is named first: b, an Edit, is being assigned to a, a Component.
    EXPECT_STREQ(e.what(), "Cannot assign a Edit to a Component");
  }
}

TEST(ComponentTest, LoadingStateRunsLoadedOnEveryComponent) {
  struct Counter : Component {
    using Component::Component;
    // The base is not called here, yet IsLoading is false afterwards, so EndLoading itself ends
    // the state for root and child.
    void Loaded() override { ++loaded; }
    int loaded = 0;
  };
  Counter root(nullptr);
  auto* child = new Counter(&root);
  root.BeginLoading();
  EXPECT_TRUE(child->IsLoading());
  root.EndLoading();
  EXPECT_FALSE(child->IsLoading());
  EXPECT_EQ(child->loaded, 1);
  EXPECT_EQ(root.loaded, 1);
}

}  // namespace
}  // namespace qz::ui
