// A fixture for the system-browser sign-in tests: the GUI offscreen, a known application title,
// and a URL launcher that records what it was asked to open in place of starting a browser.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/url_opener.h"

namespace qz::testing {

class LaunchRecorderTest : public ::testing::Test {
 protected:
  static constexpr char kTitle[] = "Sign-in Test";
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    ui::Application::SetTitle(kTitle);
    ui::SetUrlLauncher([this](const std::string& url) {
      launched_.push_back(url);
      return true;
    });
  }
  void TearDown() override { ui::SetUrlLauncher(nullptr); }

  std::vector<std::string> launched_;
};

}  // namespace qz::testing
