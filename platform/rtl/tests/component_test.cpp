/*
 * Tests ownership, the loading state and the published properties of components. Tracked logs its
 * name as it is destroyed, which makes the order of destruction visible. Holder and SubHolder are
 * described by QZ_DEFINE_COMPONENT_CLASS, so that a redeclared property and a nested object can be
 * looked up through the class reference.
 */
#include "platform/rtl/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qz::rtl {
namespace {

// The log is held by reference and must outlive the component, so tests declare it before the
// owner.
class Tracked : public Component {
 public:
  Tracked(Component* owner, std::vector<std::string>& log, std::string name)
      : Component(owner), log_(log) {
    SetName(std::move(name));
  }
  // Runs before the base destructor, so an owner logs its name ahead of the components it still
  // owns.
  ~Tracked() override { log_.push_back(Name()); }

 private:
  std::vector<std::string>& log_;
};

TEST(ComponentTest, OwnerFreesWhatItOwnsAndChildrenLeaveWhenFreedFirst) {
  std::vector<std::string> freed;
  {
    auto owner = std::make_unique<Tracked>(nullptr, freed, "owner");
    Component::CreateOwned<Tracked>(*owner, freed, "a");
    Tracked* b = Component::CreateOwned<Tracked>(*owner, freed, "b");
    // Owned by `b`, so it does not count among the two components of `owner`.
    Component::CreateOwned<Tracked>(*b, freed, "b1");
    EXPECT_EQ(owner->Components().size(), 2u);
    EXPECT_EQ(b->Owner(), owner.get());
    // Takes "b1" along and must leave the owner's list, or the owner would free `b` a second time.
    delete b;  // an owned component may still be freed on its own
    EXPECT_EQ(owner->Components().size(), 1u);
    EXPECT_EQ(freed, (std::vector<std::string>{"b", "b1"}));
  }
  EXPECT_EQ(freed, (std::vector<std::string>{"b", "b1", "owner", "a"}));
}

TEST(ComponentTest, LoadingLastsUntilLoaded) {
  Component component;
  EXPECT_FALSE(component.IsLoading());
  component.BeginLoading();
  EXPECT_TRUE(component.IsLoading());
  component.Loaded();
  EXPECT_FALSE(component.IsLoading());
}

class Holder : public Component {
  QZ_CLASS(Holder)
  using Component::Component;
  Persistent inner;
  std::string caption;
};
class SubHolder : public Holder {
  QZ_CLASS(SubHolder)
  using Holder::Holder;
};

// Caption has a reader and a writer; Inner has neither, only the accessor that returns the nested
// object.
QZ_DEFINE_COMPONENT_CLASS(
    Holder, Component,
    {PropertyInfo{"Caption",
                  [](const Object& o) -> PropertyValue { return static_cast<const Holder&>(o).caption; },
                  [](Object& o, const PropertyValue& v) {
                    static_cast<Holder&>(o).caption = std::get<std::string>(v);
                  },
                  "TCaption"},
     PropertyInfo{"Inner", nullptr, nullptr, "TPersistent",
                  [](Object& o) -> Object* { return &static_cast<Holder&>(o).inner; }}})
QZ_DEFINE_COMPONENT_CLASS(
    SubHolder, Holder,
    {PropertyInfo{"caption",
                  [](const Object& o) -> PropertyValue { return static_cast<const Holder&>(o).caption; },
                  nullptr, "string"}})

TEST(ComponentTest, ClassReferencesListPropertiesWithTypeNamesAndObjects) {
  const ClassInfo& sub = SubHolder::StaticClass();
  std::vector<std::string> listed;
  for (const PropertyInfo* p : sub.Properties())
    listed.push_back(std::string(p->name) + ":" + std::string(p->type_name));
  // The redeclared Caption is listed once, as the subclass declares it.
  EXPECT_EQ(listed, (std::vector<std::string>{"caption:string", "Inner:TPersistent"}));

  Component form;
  form.SetDesigning(true);
  // The form owns the new component and frees it; the designing state set on the form beforehand
  // shows on the component.
  Component* created = sub.Create(&form);
  EXPECT_EQ(created->ClassName(), "SubHolder");
  EXPECT_TRUE(created->IsDesigning());
  // Property names match without regard to case: "inner" finds "Inner".
  EXPECT_EQ(GetPublishedObject(*created, "inner"), &static_cast<Holder*>(created)->inner);
  // Caption exists but holds a value, not an object, hence null.
  EXPECT_EQ(GetPublishedObject(*created, "Caption"), nullptr);
  // The subclass's declaration, whose writer is null, hides Holder's writable one.
  EXPECT_FALSE(SetPublishedProperty(*created, "Caption", std::string("read-only here")));
}

}  // namespace
}  // namespace qz::rtl
