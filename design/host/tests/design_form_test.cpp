/*
 * Drops classes from a loaded package onto a design form and checks what the form, its root
 * component and the designer then report. The fixture loads the package into a registry, a palette
 * built from that registry supplies the class to drop, and the form passes selection and
 * modification on to the designer shared with it.
 */
#include "design/host/design_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "design/host/palette_model.h"
#include "platform/ide/package_loader.h"

namespace qz::design {
namespace {

// Remembers what it was told of the components it watches.
class Watcher : public rtl::Component {
 public:
  void Notification(rtl::Component* component, rtl::Operation operation) override {
    if (operation == rtl::Operation::opRemove) removed.push_back(component);
  }
  std::vector<rtl::Component*> removed;
};

class DesignFormTest : public ::testing::Test {
 protected:
  void SetUp() override { loader_.Load(QZ_DCLGAPIS); }
  // The palette is a temporary that lives until the loop ends; the result stays usable because it
  // refers to the class info an item points at, not to the item. An unknown name throws, so the
  // test fails there.
  const rtl::ClassInfo& PaletteClass(std::string_view name) const {
    for (const PalettePage& page : BuildPalette(registry_)) {
      for (const PaletteItem& item : page.items) {
        if (item.component_class->Name() == name) return *item.component_class;
      }
    }
    throw std::runtime_error("not on the palette");
  }

  // Order matters: the loader binds to the registry and the form to the designer, so each is
  // declared after what it uses and destroyed before it.
  ide::Registry registry_;
  ide::PackageLoader loader_{registry_};
  ide::Designer designer_;
  DesignForm form_{designer_, "Form1"};
};

TEST_F(DesignFormTest, ADroppedClassBecomesAnOwnedDesigningComponentAtItsPlace) {
  rtl::Component* drive = form_.Drop(PaletteClass("TQZGDrive"), {40, 30});
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(drive->ClassName(), "TQZGDrive");
  EXPECT_EQ(drive->Name(), "GDrive1");
  EXPECT_EQ(drive->Owner(), &form_.Root());
  EXPECT_TRUE(drive->IsDesigning());
  // The lower-case spelling shows that the lookup ignores case.
  EXPECT_EQ(form_.Root().FindComponent("gdrive1"), drive);
  EXPECT_EQ(designer_.Selection(), std::vector<rtl::Component*>{drive});
  EXPECT_EQ(designer_.ModifiedCount(), 1);
  // The owner walk from the component reaches the designer of its form.
  ide::IDesignerNotify* notify = ide::FindRootDesigner(*drive);
  ASSERT_NE(notify, nullptr);
  notify->Modified();
  EXPECT_EQ(designer_.ModifiedCount(), 2);

  rtl::Component* second = form_.Drop(PaletteClass("TQZGDrive"), {50, 40});
  EXPECT_EQ(second->Name(), "GDrive2");
  // Boxes are 28 wide and high, so the two span 40 to 68 and 50 to 78 across; x = 55 lies in both,
  // 41 only in the first.
  EXPECT_EQ(form_.ComponentAt({55, 45}), second);  // the later box lies on top
  EXPECT_EQ(form_.ComponentAt({41, 31}), drive);
  EXPECT_EQ(form_.ComponentAt({10, 10}), nullptr);
  EXPECT_EQ(form_.Components().front().box, ui::RectFromBounds(40, 30, 28, 28));
}

TEST_F(DesignFormTest, DeletingTheSelectionTellsFreeNotifiedComponents) {
  rtl::Component* drive = form_.Drop(PaletteClass("TQZGDrive"), {0, 0});
  rtl::Component* tasks = form_.Drop(PaletteClass("TQZGTasks"), {40, 0});
  Watcher watcher;
  // The watcher has no owner in common with the drive, so it hears of the removal only through
  // this request.
  watcher.FreeNotification(drive);
  designer_.Select({drive});
  // Read after the drops and the selection, so the difference below counts the deletion alone.
  const int before = designer_.ModifiedCount();
  EXPECT_TRUE(form_.DeleteSelection());
  EXPECT_EQ(watcher.removed, std::vector<rtl::Component*>{drive});
  EXPECT_EQ(form_.Root().FindComponent("GDrive1"), nullptr);
  ASSERT_EQ(form_.Components().size(), 1u);
  EXPECT_EQ(form_.Components().front().component, tasks);
  EXPECT_TRUE(designer_.Selection().empty());
  EXPECT_EQ(designer_.ModifiedCount(), before + 1);
  EXPECT_FALSE(form_.DeleteSelection());
}

}  // namespace
}  // namespace qz::design
