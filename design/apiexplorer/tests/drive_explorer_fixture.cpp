#include "design/apiexplorer/tests/drive_explorer_fixture.h"

#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "platform/registry/registry_store.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::apiexplorer_testing {

void TypeInto(ui::Edit& edit, const std::string& text) {
  edit.HandleNeeded();
  edit.SelectAll();
  edit.SetSelText(text);
}

DriveExplorerTest::DriveExplorerTest() : xdg_config_("XDG_CONFIG_HOME", config_.path().string()) {
  ui::testing::EnsureGuiForTests();
  ui::Screen::SetSize(1920, 1200);  // a display that holds the whole window
  // A use of the binding, so that the program loads it and its services are listed.
  EXPECT_EQ(google::drive::TQZGDrive::StaticClass().Name(), "TQZGDrive");
}

DriveExplorerTest::~DriveExplorerTest() {
  CloseExplorer();
  ui::Screen::SetSize(0, 0);
}

TQZShellFrame& DriveExplorerTest::OpenExplorer() {
  CloseExplorer();
  form_ = std::make_unique<ui::Form>(nullptr);
  form_->SetClientSize(900, 760);
  shell_ = ui::NewOwned<TQZShellFrame>(*form_);
  shell_->SetParent(form_.get());
  shell_->SetAlign(ui::Align::alClient);
  form_->Show();  // row views lay out their rows only with a window
  // As in the explorer's program, its window is the main form, which its dialogs belong to.
  ui::Application::SetMainForm(form_.get());
  shell_->ExecNavTask();
  return *shell_;
}

void DriveExplorerTest::CloseExplorer() {
  shell_ = nullptr;
  form_.reset();
}

TQZServiceItem& DriveExplorerTest::Service(const std::string& class_name) {
  for (int i = 0; i < shell_->ServiceCount(); ++i) {
    TQZServiceItem* item = shell_->Services(i);
    if (!item->IsUserComp() && item->Name() == class_name) return *item;
  }
  ADD_FAILURE() << "no service " << class_name;
  return *shell_->Services(0);
}

std::unique_ptr<registry::Key> DriveExplorerTest::StoredOptions(
    const std::string& class_name) const {
  const registry::Hive hive = registry::Store::CurrentUser().Load();
  const registry::Key* key = hive.Find(TQZServiceItem::RegistryKey(class_name));
  return key != nullptr ? std::make_unique<registry::Key>(*key) : nullptr;
}

}  // namespace qz::apiexplorer_testing
