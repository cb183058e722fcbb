/*
 * Checks how a registry picks a property editor, how it ties registrations to the package that
 * made them, and how a designer names, selects and counts what it creates. The registry tests
 * build their own registry and feed it small component classes, then query it by class, page or
 * property name. The designer tests create components on a design form and follow the change
 * notifications, including the way from an owned component up to its form's designer.
 */
#include "platform/ide/registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ide/designer.h"
#include "platform/ide/property_editor.h"

namespace qz::ide {
namespace {

// Base and Derived form an ancestor chain and Other stands beside it, so a lookup can meet a
// nearer class, a farther one and an unrelated one.
class Base : public rtl::Component {
  QZ_CLASS(Base)
  using rtl::Component::Component;
};
class Derived : public Base {
  QZ_CLASS(Derived)
  using Base::Base;
};
class Other : public rtl::Component {
  QZ_CLASS(Other)
  using rtl::Component::Component;
};
QZ_DEFINE_COMPONENT_CLASS(Base, rtl::Component)
QZ_DEFINE_COMPONENT_CLASS(Derived, Base)
QZ_DEFINE_COMPONENT_CLASS(Other, rtl::Component)

rtl::PropertyInfo Property(std::string_view name, std::string_view type) {
  // Both function slots stay null, as the editor lookup here goes by name and type and reads no
  // value.
  return {name, nullptr, nullptr, type};
}

// One call to RegisterPropertyEditor. A null component_class matches every class and an empty
// property matches every name; editor is the label by which the test recognizes the winner.
struct Registration {
  std::string editor;
  std::string_view type;
  const rtl::ClassInfo* component_class;
  std::string_view property;
};

TEST(RegistryTest, ThePropertyEditorIsTheMostSpecificAndAmongEqualsTheLater) {
  const rtl::ClassInfo* base = &Base::StaticClass();
  const rtl::ClassInfo* derived = &Derived::StaticClass();
  struct Case {
    const char* label;
    std::vector<Registration> registrations;
    const rtl::ClassInfo* component_class;
    std::string_view property;
    std::string expected;
  };
  // In "name over class" the ByName entry wins for Derived although it is registered for the
  // farther class Base, since a matching name outranks a nearer class. It also matches "lines"
  // against "Lines", so case does not count.
  const std::vector<Case> cases = {
      {"type alone", {{"ByType", "TStrings", nullptr, ""}}, derived, "Lines", "ByType"},
      {"other type", {{"ByType", "TFont", nullptr, ""}}, derived, "Lines", ""},
      {"class over type",
       {{"ByClass", "TStrings", base, ""}, {"ByType", "TStrings", nullptr, ""}},
       derived, "Lines", "ByClass"},
      {"name over class",
       {{"ByName", "TStrings", base, "Lines"}, {"ByClass", "TStrings", derived, ""}},
       derived, "lines", "ByName"},
      {"name alone over class",
       {{"ByClass", "TStrings", derived, ""}, {"ByName", "TStrings", nullptr, "Lines"}},
       derived, "Lines", "ByName"},
      {"nearer class", {{"Derived", "TStrings", derived, ""}, {"Base", "TStrings", base, ""}},
       derived, "Lines", "Derived"},
      {"class not an ancestor", {{"ForDerived", "TStrings", derived, ""}}, base, "Lines", ""},
      {"other name", {{"ByName", "TStrings", nullptr, "Items"}}, derived, "Lines", ""},
      {"later among equals",
       {{"First", "TStrings", base, "Lines"}, {"Second", "TStrings", base, "Lines"}},
       derived, "Lines", "Second"},
  };
  for (const Case& c : cases) {
    Registry registry;
    for (const Registration& r : c.registrations) {
      // Every entry registers the same editor class, so only the label can tell which one was
      // chosen.
      registry.RegisterPropertyEditor(r.type, r.component_class, r.property,
                                      EditorClassOf<TStringProperty>(), r.editor);
    }
    // Starts empty and stays so when nothing matches, which is what the cases with an empty
    // expected label check.
    std::string chosen;
    const auto property = Property(c.property, "TStrings");
    registry.FindPropertyEditor(*c.component_class, property, &chosen);
    EXPECT_EQ(chosen, c.expected) << c.label;
  }
}

TEST(RegistryTest, UnregisteringAPackageDropsOnlyItsEntries) {
  Registry registry;
  // Whatever is registered between BeginPackage and EndPackage belongs to that package. Both
  // packages put classes on the same page, so removing one must leave the other's class there.
  registry.BeginPackage("one");
  registry.RegisterComponents("Page", {&Base::StaticClass(), &Derived::StaticClass()});
  registry.ForceDemandLoadState(TDemandLoadState::dlOnDemand);
  registry.RegisterPropertyEditor("TStrings", nullptr, "", EditorClassOf<TStringProperty>(), "A");
  registry.UnlistPublishedProperty(Base::StaticClass(), "Tag");
  registry.EndPackage();
  registry.BeginPackage("two");
  registry.RegisterComponents("Page", {&Other::StaticClass()});
  registry.EndPackage();

  EXPECT_EQ(registry.PageClasses("Page"),
            (std::vector<const rtl::ClassInfo*>{&Base::StaticClass(), &Derived::StaticClass(),
                                                &Other::StaticClass()}));
  ASSERT_NE(registry.DemandLoadState("one"), nullptr);
  EXPECT_EQ(*registry.DemandLoadState("one"), TDemandLoadState::dlOnDemand);
  // A package that never set a state yields null, not a default state.
  EXPECT_EQ(registry.DemandLoadState("two"), nullptr);
  // Unlisting on Base also covers its descendant Derived, whatever the case of the name, but not
  // Other.
  EXPECT_TRUE(registry.IsUnlisted(Derived::StaticClass(), "tag"));
  EXPECT_FALSE(registry.IsUnlisted(Other::StaticClass(), "Tag"));

  registry.UnregisterPackage("one");
  EXPECT_EQ(registry.PageClasses("Page"),
            std::vector<const rtl::ClassInfo*>{&Other::StaticClass()});
  EXPECT_EQ(registry.DemandLoadState("one"), nullptr);
  EXPECT_TRUE(registry.PropertyEditors().empty());
  EXPECT_FALSE(registry.IsUnlisted(Derived::StaticClass(), "Tag"));
}

// Counts the notifications a listener receives, to compare with the designer's own count.
class CountingNotify : public IDesignerNotify {
 public:
  void Modified() override { ++modified; }
  int modified = 0;
};

TEST(DesignerTest, CreatesDesigningComponentsWithFreeNamesAndCountsChanges) {
  Designer designer;
  CountingNotify notify;
  designer.AddNotify(&notify);
  rtl::Component& form = designer.CreateDesignForm("Form1");
  rtl::Component* first = designer.CreateComponent(Derived::StaticClass(), form);
  rtl::Component* second = designer.CreateComponent(Derived::StaticClass(), form);
  EXPECT_EQ(first->Name(), "Derived1");
  EXPECT_EQ(second->Name(), "Derived2");
  EXPECT_TRUE(second->IsDesigning());
  EXPECT_EQ(designer.Selection(), std::vector<rtl::Component*>{second});
  // One change for each created component; creating the form adds none.
  EXPECT_EQ(designer.ModifiedCount(), 2);
  EXPECT_EQ(notify.modified, 2);
}

TEST(DesignerTest, AComponentFindsItsFormsDesignerThroughItsOwners) {
  rtl::Component* owned = nullptr;
  rtl::Component outside;
  {
    Designer designer;
    rtl::Component& form = designer.CreateDesignForm("Form1");
    rtl::Component* component = designer.CreateComponent(Base::StaticClass(), form);
    // Created directly and not through the designer, so it adds no change, and its designer can be
    // reached only by way of its owner, component, and then the form.
    owned = rtl::NewOwned<Other>(*component);
    IDesignerNotify* notify = FindRootDesigner(*owned);
    ASSERT_NE(notify, nullptr);
    EXPECT_EQ(FindRootDesigner(form), notify);
    notify->Modified();
    EXPECT_EQ(designer.ModifiedCount(), 2);  // the drop and the change told through the form

    EXPECT_EQ(FindRootDesigner(outside), nullptr);
    // The designing flag alone does not make a root lead to a designer.
    outside.SetDesigning(true);  // a designing root that is no design form
    EXPECT_EQ(FindRootDesigner(outside), nullptr);
  }
}

}  // namespace
}  // namespace qz::ide
