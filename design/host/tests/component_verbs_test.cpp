/*
 * Checks that ComponentVerbs uses an editor registered for a base class, runs its verbs by index
 * and copes with a component that has none. The editor leaves two traces for the test to read: the
 * index stored in the component and the designer's count of modifications.
 */
#include "design/host/component_verbs.h"

#include <gtest/gtest.h>

namespace qz::design {
namespace {

class Gadget : public rtl::Component {
  QZ_CLASS(Gadget)
  using rtl::Component::Component;
  // The indexes of the verbs run on this component, in order.
  std::vector<int> ran;
};
// Has no editor registered for it, so its verbs can only come from the one for Gadget.
class Widget : public Gadget {
  QZ_CLASS(Widget)
  using Gadget::Gadget;
};
QZ_DEFINE_COMPONENT_CLASS(Gadget, rtl::Component)
QZ_DEFINE_COMPONENT_CLASS(Widget, Gadget)

class GadgetEditor : public ide::TComponentEditor {
 public:
  using ide::TComponentEditor::TComponentEditor;
  int GetVerbCount() const override { return 2; }
  std::string GetVerb(int index) const override { return index == 0 ? "Open..." : "Reset"; }
  void ExecuteVerb(int index) override {
    // The cast holds because the editor is registered for Gadget and so is made for a Gadget or a
    // class derived from it.
    static_cast<Gadget&>(Component()).ran.push_back(index);
    GetDesigner().Modified();
  }
};

TEST(ComponentVerbsTest, TheNearestRegisteredEditorsVerbsAreListedAndRun) {
  ide::Registry registry;
  registry.RegisterComponentEditor(
      Gadget::StaticClass(), [](rtl::Component& c, ide::Designer& d) {
        return std::unique_ptr<ide::TComponentEditor>(std::make_unique<GadgetEditor>(c, d));
      });
  ide::Designer designer;
  rtl::Component& form = designer.CreateDesignForm("Form1");
  auto* widget = static_cast<Widget*>(designer.CreateComponent(Widget::StaticClass(), form));
  // Read after the components are created, so that the difference below counts only what the verbs
  // do.
  const int before = designer.ModifiedCount();

  ComponentVerbs verbs(registry, designer, *widget);
  EXPECT_EQ(verbs.Verbs(), (std::vector<std::string>{"Open...", "Reset"}));
  verbs.Run(1);
  verbs.DoubleClick();  // the first verb
  // Run(1) stores 1 and the double click stores 0; each verb reports one modification, hence the 2
  // in the next check.
  EXPECT_EQ(widget->ran, (std::vector<int>{1, 0}));
  EXPECT_EQ(designer.ModifiedCount(), before + 2);

  // Without a registered editor: the default one, with no verbs.
  rtl::Component* plain = designer.CreateComponent(rtl::Component::StaticClass(), form);
  ComponentVerbs none(registry, designer, *plain);
  EXPECT_TRUE(none.Verbs().empty());
  // With no first verb to run, the double click only has to return.
  none.DoubleClick();
}

}  // namespace
}  // namespace qz::design
