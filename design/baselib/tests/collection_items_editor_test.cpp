// The host's collection editor (rows, commands, one editor per collection, gone with its
// component) and the base library's editor whose "Items Editor" opens a row's nested items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/baselib/pPXTGlobalEditors.h"
#include "platform/ide/collection_editor_form.h"
#include "platform/ide/designer.h"
#include "platform/ui/application.h"
#include "platform/ui/application_owner.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

class Leaf : public rtl::CollectionItem {
  QZ_CLASS(Leaf)
  using rtl::CollectionItem::CollectionItem;
};
QZ_DEFINE_CLASS(Leaf, rtl::CollectionItem)

// An item with a nested collection published as "Items".
class Section : public rtl::CollectionItem {
  QZ_CLASS(Section)
  using rtl::CollectionItem::CollectionItem;
  rtl::TypedCollection<Leaf> items;
};
// Publishing the collection under a name lets an editor reach it through the item's class
// information, without knowing Section.
QZ_DEFINE_CLASS(Section, rtl::CollectionItem,
                {rtl::PropertyInfo{"Items", nullptr, nullptr, "TCollection",
                                   [](rtl::Object& o) -> rtl::Object* {
                                     return &static_cast<Section&>(o).items;
                                   }}})

class Holder : public rtl::Component {
  QZ_CLASS(Holder)
  using rtl::Component::Component;
  rtl::TypedCollection<Section> sections;
};
// Publishes no property for its sections: the tests hand the collection and its name to the editor
// themselves.
QZ_DEFINE_COMPONENT_CLASS(Holder, rtl::Component)

class CollectionEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    holder_ = static_cast<Holder*>(designer_.CreateComponent(Holder::StaticClass(), form_));
  }
  // The application owns the editors, so they would outlive the test and be counted by the next
  // one. Editors() returns a separate list, so deleting does not disturb the loop.
  void TearDown() override {
    for (ide::TCollectionEditorForm* editor : Editors()) delete editor;
  }
  // The editors open now, owned by the application.
  static std::vector<ide::TCollectionEditorForm*> Editors() {
    std::vector<ide::TCollectionEditorForm*> editors;
    for (ui::Component* c : ui::ApplicationOwner().Components())
      if (auto* editor = dynamic_cast<ide::TCollectionEditorForm*>(c)) editors.push_back(editor);
    return editors;
  }
  static std::vector<int> SelectedRows(const ui::ListBox& list) {
    std::vector<int> rows;
    for (int i = 0; i < list.Count(); ++i)
      if (list.Selected(i)) rows.push_back(i);
    return rows;
  }

  ide::Designer designer_;
  rtl::Component& form_ = designer_.CreateDesignForm("Form1");
  Holder* holder_ = nullptr;
};

TEST_F(CollectionEditorTest, CommandsEditTheCollectionAndCountChanges) {
  ide::TCollectionEditorForm& editor =
      ide::ShowCollectionEditor(designer_, *holder_, holder_->sections, "Sections");
  EXPECT_EQ(editor.Caption(), "Editing " + holder_->Name() + ".Sections");
  EXPECT_FALSE(editor.ToolBar1().Buttons(1)->Enabled());  // nothing selected to delete

  const int before = designer_.ModifiedCount();
  for (int i = 0; i < 3; ++i) editor.AddClick();
  ASSERT_EQ(holder_->sections.Count(), 3);
  EXPECT_EQ(editor.ListView().Items(),
            (std::vector<std::string>{"0 - Section", "1 - Section", "2 - Section"}));
  EXPECT_EQ(SelectedRows(editor.ListView()), std::vector<int>{2});
  // Followed by its address, as moving changes an item's index but keeps the object.
  Section* last = &holder_->sections.Items(2);

  editor.MoveUpClick();
  EXPECT_EQ(last->Index(), 1);
  EXPECT_EQ(SelectedRows(editor.ListView()), std::vector<int>{1});
  // Adds row 0 to the selected row 1. Since row 0 cannot go up, the whole selection stays, row 1
  // included. Moving down then takes rows 0 and 1 to 1 and 2, and deleting both leaves one
  // section.
  editor.ListView().SetSelected(0, true);
  editor.MoveUpClick();  // row 0 is at the top: nothing moves
  EXPECT_EQ(last->Index(), 1);
  editor.MoveDownClick();
  EXPECT_EQ(last->Index(), 2);
  EXPECT_EQ(SelectedRows(editor.ListView()), (std::vector<int>{1, 2}));
  editor.DeleteClick();
  EXPECT_EQ(holder_->sections.Count(), 1);
  // Three additions, one move up, one move down and one deletion. The blocked move counts nothing,
  // and deleting two rows counts once.
  EXPECT_EQ(designer_.ModifiedCount(), before + 3 + 1 + 1 + 1);

  // The same collection brings the same editor forward.
  EXPECT_EQ(&ide::ShowCollectionEditor(designer_, *holder_, holder_->sections, "Sections"),
            &editor);
  EXPECT_EQ(Editors().size(), 1u);
}

TEST_F(CollectionEditorTest, OptionsLimitTheCommands) {
  // Added directly to the collection, because the options below do not let the editor add. The row
  // is then selected, so that Delete is refused for the missing option and not for want of a
  // selection.
  holder_->sections.Add();
  ide::TCollectionEditorForm& editor = ide::ShowCollectionEditorClass(
      designer_, ide::TCollectionEditorForm::StaticClass(), *holder_, holder_->sections,
      "Sections", ide::coMove);
  editor.ListView().SetItemIndex(0);
  editor.AddClick();
  editor.DeleteClick();
  EXPECT_EQ(holder_->sections.Count(), 1);
  EXPECT_FALSE(editor.ToolBar1().Buttons(0)->Enabled());
}

TEST_F(CollectionEditorTest, EditorGoesWithItsComponent) {
  ide::ShowCollectionEditor(designer_, *holder_, holder_->sections, "Sections");
  // Becomes null once the editor is freed, so it can be asked after the deletion where a plain
  // pointer could not.
  ui::ComponentRef<ide::TCollectionEditorForm> editor(Editors().front());
  delete holder_;
  // The editor drops the collection at once, while it still exists; it is freed later, which is
  // why the next line waits for up to 5 seconds.
  EXPECT_EQ(editor->GetCollection(), nullptr);
  EXPECT_TRUE(ui::Application::WaitUntil([&] { return !editor; }, 5000));  // released
}

TEST_F(CollectionEditorTest, ItemsEditorOpensTheSelectedRowsItems) {
  holder_->sections.Add();
  Section& second = holder_->sections.Add();
  // The cast relies on the class passed in the call, which is the one the editor is created from.
  auto& editor = static_cast<TPXTCollectionItemsEditor&>(ide::ShowCollectionEditorClass(
      designer_, TPXTCollectionItemsEditor::StaticClass(), *holder_, holder_->sections, "Sections",
      ide::coAdd | ide::coDelete | ide::coMove));
  EXPECT_GE(editor.Width(), 200);
  EXPECT_EQ(editor.ItemsEditorButton().ImageIndex(), 4);
  EXPECT_EQ(editor.PopupMenu1().Items(editor.PopupMenu1().Count() - 1)->Caption(), "Items Editor");
  // The button sits 10 pixels right of the last one.
  const ui::ToolButton& move_down = *editor.ToolBar1().Buttons(3);
  EXPECT_EQ(editor.ItemsEditorButton().Left(), move_down.Left() + move_down.Width() + 10);

  // No row or two rows: the warning, and no further editor.
  for (std::vector<int> rows : {std::vector<int>{}, std::vector<int>{0, 1}}) {
    // Clears what the previous round selected, so the rounds run with exactly no row and with rows
    // 0 and 1.
    editor.ListView().SetItemIndex(-1);
    for (int row : rows) editor.ListView().SetSelected(row, true);
    ui::testing::ScriptedModalDriver driver;
    // The warning is modal: the script must close it, or the click would not return.
    driver.Then([](ui::Form& box) { box.SetModalResult(ui::mrOk); });
    editor.ItemsEditorClick();
    EXPECT_EQ(driver.Shown(), 1);
    EXPECT_EQ(Editors().size(), 1u);
  }

  // One row, by double-click: an editor of that section's items.
  editor.ListView().SetItemIndex(1);
  // Calls the handler directly, standing in for the mouse. Row 1 must lead to the second section's
  // items.
  editor.ListView().OnDblClick(&editor.ListView());
  ASSERT_EQ(Editors().size(), 2u);
  ide::TCollectionEditorForm* nested = Editors().back();
  EXPECT_EQ(nested->GetCollection(), &second.items);
  EXPECT_EQ(nested->PropertyName(), "Items");
  // The caption names the component and the nested property, but not the section between them.
  EXPECT_EQ(nested->Caption(), "Editing " + holder_->Name() + ".Items");
  nested->AddClick();
  EXPECT_EQ(second.items.Count(), 1);
  EXPECT_EQ(nested->ListView().Item(0), "0 - Leaf");
}

}  // namespace
}  // namespace qz::design
