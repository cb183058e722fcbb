// A fixture for the tests of the execute and options pages: the user interface offscreen, the
// current user's registry in a temporary config folder, and explorer frames in forms, each listing
// the services this test program links (the Drive binding among them).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::apiexplorer_testing {

// Replaces the edit's text as the user typing it would (its OnChange fires).
void TypeInto(ui::Edit& edit, const std::string& text);

class DriveExplorerTest : public ::testing::Test {
 protected:
  DriveExplorerTest();
  ~DriveExplorerTest() override;

  // A new explorer frame in a new form (replacing the one before, which saves its tokens).
  TQZShellFrame& OpenExplorer();
  void CloseExplorer();
  TQZShellFrame& Shell() { return *shell_; }
  ui::Form& Form() { return *form_; }
  // The item of the private component of the class named `class_name`; fails the test without.
  TQZServiceItem& Service(const std::string& class_name);
  // Shows `page` on top of the explorer's stack at once and returns its frame.
  template <class Page>
  Page& Show(std::unique_ptr<TQZShellPage> page) {
    auto* frame = static_cast<Page*>(page->Frame());
    shell_->NavigateAsync(std::move(page));
    shell_->ExecNavTask();
    return *frame;
  }
  // The registry key of the class's options; null when it does not exist.
  std::unique_ptr<registry::Key> StoredOptions(const std::string& class_name) const;

  qz::testing::TempDir config_;
  qz::testing::ScopedEnvironment xdg_config_;

 private:
  std::unique_ptr<ui::Form> form_;
  TQZShellFrame* shell_ = nullptr;  // owned by form_
};

}  // namespace qz::apiexplorer_testing
