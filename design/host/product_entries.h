// The host's About box and splash screen services: the product entries packages add, which the
// host lists in its About box.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ide/services.h"
#include "platform/ui/graphics.h"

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

// Keeps each entry's title and a copy of its pictures.
class HostSplashScreen : public ide::ISplashScreenServices {
 public:
  struct Entry {
    std::string title;
    std::vector<std::unique_ptr<ui::Bitmap>> pictures;
  };
  void AddPluginBitmap(const std::string& title, const ide::ProductPictures& pictures) override;
  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<std::string> Titles() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace qz::design
