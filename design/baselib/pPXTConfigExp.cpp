#include "design/baselib/pPXTConfigExp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/ide/services.h"
#include "platform/registry/registry_key.h"
#include "platform/ui/file_opener.h"
#include "platform/ui/message_box.h"

namespace qz::design {
namespace {

constexpr char kPathDelimiter = std::filesystem::path::preferred_separator;

// The string value, or empty when the key or the value is missing or unreadable.
std::string ReadRegistryString(const registry::Store& store, const std::string& key_path,
                               std::string_view name) {
  try {
    const std::optional<registry::RegistryKey> key =
        registry::RegistryKey::OpenReadOnly(store, key_path);
    if (!key) return {};
    return key->ReadString(name).value_or(std::string());
  } catch (const registry::ERegistryError&) {
    return {};
  }
}

// The index of the last item of that name, or -1.
int LastIndexOf(const std::vector<ide::MenuItem>& items, std::string_view name) {
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    if (items[i].name == name) return i;
  }
  return -1;
}

void RemoveItems(std::vector<ide::MenuItem>& items,
                 const std::function<bool(const ide::MenuItem&)>& doomed) {
  items.erase(std::remove_if(items.begin(), items.end(), doomed), items.end());
  for (ide::MenuItem& item : items) RemoveItems(item.items, doomed);
}

// Taken away again only while the host still offers the service the items went into.
bool StillOffered(const ide::IMenuServices* menu) {
  return menu != nullptr && ide::IDEServices().menu == menu;
}

std::unique_ptr<TPXTHelpMenuEntries>& TheHelpEntries() {
  static std::unique_ptr<TPXTHelpMenuEntries> entries;
  return entries;
}

}  // namespace

std::function<void()>& PXTConfigDialogRunner() {
  static std::function<void()> runner;
  return runner;
}

void SetLibraryEnvironment(const registry::Store& store) {
  std::string root = ReadRegistryString(store, "\\SOFTWARE\\PXT Softworks\\Global\\Locks", "d37");
  if (root.empty()) return;
  if (root.back() == kPathDelimiter) root.pop_back();
  const std::string lib = root + kPathDelimiter + "lib" + kPathDelimiter + "d37";
  const std::string source = root + kPathDelimiter + "source";
  ::setenv("PXTLIB", lib.c_str(), 1);
  ::setenv("PXTSOURCE", source.c_str(), 1);
}

TPXTConfigExpert::TPXTConfigExpert() { CreateMenuItems(); }

TPXTConfigExpert::~TPXTConfigExpert() {
  if (!StillOffered(menu_)) return;
  RemoveItems(menu_->MainMenu(), [](const ide::MenuItem& item) {
    return item.name == kConfigItemName || item.name == kSeparatorName;
  });
}

void TPXTConfigExpert::CreateMenuItems() {
  ide::IMenuServices* menu = ide::IDEServices().menu;
  if (menu == nullptr) return;
  std::vector<ide::MenuItem>& main_menu = menu->MainMenu();
  const int tools = LastIndexOf(main_menu, "ToolsMenu");
  if (tools < 0) return;
  std::vector<ide::MenuItem>& items = main_menu[tools].items;
  const int position = std::max(LastIndexOf(items, "ToolsToolsItem"), 0);
  ide::MenuItem separator;
  separator.name = kSeparatorName;
  separator.caption = "-";
  ide::MenuItem command;
  command.name = kConfigItemName;
  command.caption = "Configure &PXT VCL Options...";
  command.on_click = [this] { Execute(); };
  items.insert(items.begin() + position, std::move(separator));
  items.insert(items.begin() + position, std::move(command));
  menu_ = menu;
}

void TPXTConfigExpert::Execute() {
  if (PXTConfigDialogRunner()) PXTConfigDialogRunner()();
}

TPXTHelpMenuEntries::TPXTHelpMenuEntries(const registry::Store& store,
                                         std::span<const TPXTHelpFileEntry> files)
    : files_(files) {
  if (ide::IDEServices().menu == nullptr) return;
  help_path_ = ReadRegistryString(store, "Software\\Embarcadero\\BDS\\37.0", "RootDir");
  if (help_path_.empty()) return;
  if (help_path_.back() != kPathDelimiter) help_path_ += kPathDelimiter;
  help_path_ += std::string("Help") + kPathDelimiter + "Doc" + kPathDelimiter;
  CreateItems();
}

void TPXTHelpMenuEntries::CreateItems() {
  ide::IMenuServices* menu = ide::IDEServices().menu;
  ide::MenuItem* parent = menu->FindMenuItem("HelpThirdPartyMenuItem");
  if (parent == nullptr) return;
  menu_ = menu;
  for (int i = 0; i < static_cast<int>(files_.size()); ++i) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(help_path_ + files_[i].FileName, error)) continue;
    ide::MenuItem item;
    item.name = ItemName(i);
    item.caption = files_[i].Caption;
    item.tag = i;
    item.image_index = 16;
    item.on_click = [this, i] {
      if (!OpenHelpFile(i))
        ui::MessageBox("",
                       "The help file " + help_path_ + files_[i].FileName +
                           " could not be opened: no program to show it was found.",
                       ui::MessageBoxIcon::mbiError, ui::tcbOk);
    };
    parent->items.push_back(std::move(item));
    tags_.push_back(i);
  }
}

TPXTHelpMenuEntries::~TPXTHelpMenuEntries() {
  if (tags_.empty() || !StillOffered(menu_)) return;
  RemoveItems(menu_->MainMenu(), [this](const ide::MenuItem& item) {
    return std::any_of(tags_.begin(), tags_.end(),
                       [&](int tag) { return item.name == ItemName(tag); });
  });
}

std::string TPXTHelpMenuEntries::ItemName(int tag) {
  return "PXTHelpMenuItem" + std::to_string(tag);
}

bool TPXTHelpMenuEntries::OpenHelpFile(int tag) const {
  if (tag < 0 || tag >= static_cast<int>(files_.size()) || help_path_.empty()) return false;
  return ui::OpenFile(help_path_ + files_[tag].FileName);
}

void InitializeConfigExp() {
  try {
    TheHelpEntries() = std::make_unique<TPXTHelpMenuEntries>();
  } catch (...) {
    // The host shows fewer help entries.
  }
}

void FinalizeConfigExp() { TheHelpEntries().reset(); }

}  // namespace qz::design
