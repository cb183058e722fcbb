// A fixture with the host's theming service in place and the base library's theming units
// loaded, left in the light theme.
#pragma once

#include <gtest/gtest.h>

#include "design/baselib/pPXTIdeThemesSvc.h"
#include "design/baselib/pPXTIdeTheming.h"
#include "design/host/host_theming.h"
#include "platform/ide/services.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::design {

class ThemedHostTest : public ::testing::Test {
 protected:
  ThemedHostTest() {
    ui::testing::EnsureGuiForTests();
    ide::IDEServices().theming = &host_;
    InitializeIdeTheming();
    InitializeIdeThemesSvc();
  }
  ~ThemedHostTest() override {
    FinalizeIdeThemesSvc();
    FinalizeIdeTheming();
    ide::IDEServices() = {};
  }
  HostTheming host_;
};

}  // namespace qz::design
