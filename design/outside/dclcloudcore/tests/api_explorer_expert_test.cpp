// The API explorer in the host, loaded through the host's package loader: the View menu docks it,
// "Explore..." on a design form's service component opens the component, and removing the
// component brings the explorer back to the service list.
#include "design/outside/dclcloudcore/api_explorer_expert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QZ.Connection.DataTypesTest.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/host/component_verbs.h"
#include "design/host/dock_site.h"
#include "design/host/host_menu.h"
#include "platform/ide/designer.h"
#include "platform/ide/package_loader.h"
#include "platform/ide/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::design {
namespace {

class ApiExplorerExpertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    form_.SetBounds(0, 0, 900, 600);
    site_->SetParent(&form_);
    site_->SetAlign(ui::Align::alClient);
    ide::IDEServices().menu = &menu_;
    ide::IDEServices().dock = &dock_;
    loader_.Load(QZ_DCLCLOUDCORE);
  }
  void TearDown() override {
    loader_.Unload("dclcloudcore");
    ide::IDEServices().menu = nullptr;
    ide::IDEServices().dock = nullptr;
  }
  // Runs the posted navigation, as the event loop would.
  static void Settle(TQZShellFrame& explorer) {
    ui::Application::WaitUntil([&] { return explorer.NavTarget() == nullptr; }, 5000);
  }
  static std::string TopCaption(const TQZShellFrame& explorer) {
    return explorer.NavStackTop() != nullptr ? explorer.NavStackTop()->Caption() : "";
  }

  testing::TempDir config_;
  testing::ScopedEnvironment xdg_{"XDG_CONFIG_HOME", config_.path().string()};
  ui::Form form_{nullptr};
  ui::Panel* site_ = ui::NewOwned<ui::Panel>(form_);
  HostMenu menu_;
  DockSite dock_{*site_};
  ide::PackageLoader loader_;
};

TEST_F(ApiExplorerExpertTest, ViewMenuDocksOneExplorer) {
  ide::MenuItem* entry = menu_.FindMenuItem(kApiExplorerMenuItem);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->caption, "API Explorer");
  EXPECT_NE(menu_.FindMenuItem("ViewMenu"), nullptr);
  entry->on_click();
  auto* explorer = dynamic_cast<TQZShellFrame*>(dock_.DockedFrame("API Explorer"));
  ASSERT_NE(explorer, nullptr);
  Settle(*explorer);
  EXPECT_EQ(TopCaption(*explorer), "Services");
  entry->on_click();  // shows the same one again
  EXPECT_EQ(dock_.DockedFrame("API Explorer"), explorer);
  EXPECT_EQ(dock_.Captions(), std::vector<std::string>{"API Explorer"});

  loader_.Unload("dclcloudcore");
  EXPECT_EQ(menu_.FindMenuItem(kApiExplorerMenuItem), nullptr);
  loader_.Load(QZ_DCLCLOUDCORE);
}

TEST_F(ApiExplorerExpertTest, ExploreVerbOpensADesignFormsComponentUntilItIsDeleted) {
  ide::Designer designer;
  rtl::Component& design_form = designer.CreateDesignForm("Form1");
  auto* service = dynamic_cast<TQZRestService*>(
      designer.CreateComponent(TQZDataTest::StaticClass(), design_form));
  ASSERT_NE(service, nullptr);

  ComponentVerbs verbs(ide::TheRegistry(), designer, *service);
  ASSERT_EQ(verbs.Verbs(), std::vector<std::string>{"Explore..."});
  verbs.Run(0);  // docks the explorer on the way
  auto* explorer = dynamic_cast<TQZShellFrame*>(dock_.DockedFrame("API Explorer"));
  ASSERT_NE(explorer, nullptr);
  Settle(*explorer);
  TQZServiceItem* item = explorer->FindService(service);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsUserComp());
  EXPECT_EQ(explorer->Services(0), item);  // the explored component comes first
  EXPECT_EQ(TopCaption(*explorer), service->Name());
  EXPECT_EQ(explorer->NavStackCount(), 2);

  // Options changed in the explorer mark the design form as changed.
  const int before = designer.ModifiedCount();
  item->OptionsModified();
  EXPECT_EQ(designer.ModifiedCount(), before + 1);

  // Exploring it again reuses its item.
  const int services = explorer->ServiceCount();
  verbs.Run(0);
  Settle(*explorer);
  EXPECT_EQ(explorer->ServiceCount(), services);

  delete service;  // deleted on the form
  Settle(*explorer);
  EXPECT_EQ(TopCaption(*explorer), "Services");
  EXPECT_EQ(explorer->NavStackCount(), 1);
  EXPECT_EQ(explorer->ServiceCount(), services - 1);
  EXPECT_EQ(explorer->FindService(service), nullptr);
}

}  // namespace
}  // namespace qz::design
