/*
 * Collects the entries packages register: the About box joins its entries into one text, the
 * splash screen keeps titles with its own bitmaps. The index AddPluginInfo returns stays valid
 * because removal empties a slot and shifts nothing.
 */
#include "design/host/product_entries.h"

namespace qz::design {

int HostAboutBox::AddPluginInfo(const ide::ProductEntry& entry) {
  entries_.emplace_back(entry);
  return static_cast<int>(entries_.size()) - 1;
}

void HostAboutBox::RemovePluginInfo(int index) {
  // After three additions, removing index 1 leaves the third entry at index 2, and the next
  // addition gets 3.
  if (index >= 0 && index < static_cast<int>(entries_.size())) entries_[index].reset();
}

std::vector<ide::ProductEntry> HostAboutBox::Entries() const {
  std::vector<ide::ProductEntry> entries;
  for (const auto& entry : entries_) {
    if (entry) entries.push_back(*entry);
  }
  return entries;
}

std::string HostAboutBox::Text() const {
  std::string text = "QZ design-time host";
  for (const ide::ProductEntry& entry : Entries()) {
    // A blank line sets each entry apart; an empty description or licence adds no line.
    text += "\n\n" + entry.title;
    if (!entry.description.empty()) text += "\n" + entry.description;
    if (!entry.licence.empty()) text += "\n" + entry.licence;
  }
  return text;
}

void HostSplashScreen::AddPluginBitmap(const std::string& title,
                                       const ide::ProductPictures& pictures) {
  Entry& entry = entries_.emplace_back(Entry{title, {}});
  for (const ui::Bitmap* picture : pictures) {
    if (picture == nullptr) continue;
    auto copy = std::make_unique<ui::Bitmap>();
    // Copies the pixels into a bitmap of its own, so the caller's need not outlive the call.
    copy->Assign(*picture);
    entry.pictures.push_back(std::move(copy));
  }
}

std::vector<std::string> HostSplashScreen::Titles() const {
  std::vector<std::string> titles;
  for (const Entry& entry : entries_) titles.push_back(entry.title);
  return titles;
}

}  // namespace qz::design
