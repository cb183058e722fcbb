// What the explorer tests share: two small registered services (a drive with three operations and
// a mail service with two, one of them of a long name), a temporary per-user configuration folder,
// and a form that hosts the explorer frame offscreen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/datatypes/rest_service.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "platform/ui/form.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::apiexplorer_testing {

class TQZTestDrive : public TQZRestService {
  QZ_CLASS(TQZTestDrive)
  static TQZTypeNode type_node;
  explicit TQZTestDrive(rtl::Component* owner = nullptr) : TQZRestService(type_node, owner) {}
};

class TQZTestMail : public TQZRestService {
  QZ_CLASS(TQZTestMail)
  static TQZTypeNode type_node;
  explicit TQZTestMail(rtl::Component* owner = nullptr) : TQZRestService(type_node, owner) {}
};

class ExplorerTest : public ::testing::Test {
 protected:
  ExplorerTest();
  ~ExplorerTest() override;

  // A form with a new explorer frame in it, its first page shown.
  TQZShellFrame& OpenExplorer();
  void CloseExplorer();
  // Runs the posted navigation.
  static void Settle();
  // A page with an empty frame.
  static std::unique_ptr<TQZShellPage> PlainPage(const std::string& caption);
  // The item of a registered service class, by name.
  TQZServiceItem& Item(const std::string& name);

  testing::TempDir config_;
  testing::ScopedEnvironment xdg_config_home_;
  std::unique_ptr<ui::Form> form_;
  TQZShellFrame* shell_ = nullptr;
};

}  // namespace qz::apiexplorer_testing
