// The explorer linked with every binding library the build made: each registered service class
// gives one item at start, whose component is made through the class reference.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/datatypes/type_info.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

TEST(ExplorerAllServicesTest, OneComponentOfItsOwnClassPerRegisteredService) {
  ui::testing::EnsureGuiForTests();
  testing::TempDir config;
  testing::ScopedEnvironment xdg("XDG_CONFIG_HOME", config.path().string());
  ui::Form form(nullptr);
  auto* shell = ui::NewOwned<TQZShellFrame>(form);

  const auto services = TQZTypeInfo::ServiceClasses();
  ASSERT_EQ(shell->ServiceCount(), static_cast<int>(services.size()));
  std::set<std::string> names;
  for (int i = 0; i < shell->ServiceCount(); ++i) {
    const TQZServiceItem& item = *shell->Services(i);
    SCOPED_TRACE(services[i].type->name);
    ASSERT_NE(services[i].component_class, nullptr);
    EXPECT_EQ(&item.Component().GetClass(), services[i].component_class);
    EXPECT_EQ(&item.Component().ServiceType(), TQZTypeInfo::GetRef(*services[i].type));
    EXPECT_EQ(item.Name(), std::string(services[i].component_class->Name()));
    EXPECT_EQ(item.Name().rfind("TQZ", 0), 0u);  // the class name, not "QZ.Connection...."
    names.insert(item.Name());
  }
  EXPECT_EQ(names.size(), services.size());
  ui::Application::ProcessMessages();
  EXPECT_EQ(shell->NavStackCount(), 1);
}

}  // namespace
}  // namespace qz
