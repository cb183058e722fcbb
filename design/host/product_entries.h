// The host's About box and splash screen services: the product entries packages add, which the
// host lists in its About box.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ide/services.h"

namespace qz::design {

class HostAboutBox : public ide::IAboutBoxServices {
 public:
  int AddPluginInfo(const ide::ProductEntry& entry) override;
  // Does nothing for an index that was not handed out or is already removed.
  void RemovePluginInfo(int index) override;
  // The entries still there, in the order they were added.
  std::vector<ide::ProductEntry> Entries() const;
  // The About box's text: one paragraph per entry, title, description and licence.
  std::string Text() const;

 private:
  std::vector<std::optional<ide::ProductEntry>> entries_;
};

class HostSplashScreen : public ide::ISplashScreenServices {
 public:
  void AddPluginBitmap(const std::string& title) override { titles_.push_back(title); }
  const std::vector<std::string>& Titles() const { return titles_; }

 private:
  std::vector<std::string> titles_;
};

}  // namespace qz::design
