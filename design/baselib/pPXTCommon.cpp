#include "design/baselib/pPXTCommon.h"

#include <string>

#include "design/baselib/pPXTCPGetBase.h"
#include "platform/registry/registry_hive.h"
#include "platform/registry/registry_ini_file.h"
#include "platform/ui/resource_string.h"

namespace qz::design {
namespace {

int ReadOptionBits(const registry::Store& store, const char* name, int fallback) {
  return registry::RegIniFile(store, kPXTSharedKey).ReadInteger(kPXTSharedSection, name, fallback);
}

// The set of the options whose bits are set, of the first `count` options.
template <class Option>
rtl::EnumSet<Option> OptionsOf(int bits, int count) {
  rtl::EnumSet<Option> options;
  for (int i = 0; i < count; ++i) {
    if ((bits & (1 << i)) != 0) options.Include(static_cast<Option>(i));
  }
  return options;
}

// The key of the colour dialog's custom colours: the shared key's section "Shared".
std::string CustomColorsKey() { return std::string(kPXTSharedKey) + "\\" + kPXTSharedSection; }

}  // namespace

TPXTDsgnGlobalEditorOptions PXTGLOBALEDITOROPTIONS =
    OptionsOf<TPXTDsgnGlobalEditorOption>(kPXTDefaultEditorOptions, kPXTEditorOptionCount);
TPXTToolsEditorOptions PXTTOOLSEDITOROPTIONS =
    OptionsOf<TPXTToolsEditorOption>(kPXTDefaultToolsOptions, kPXTToolsOptionCount);

TPXTDsgnGlobalEditorOptions ReadEditorOptions(const registry::Store& store) {
  return OptionsOf<TPXTDsgnGlobalEditorOption>(
      ReadOptionBits(store, kPXTEditorOptionsValue, kPXTDefaultEditorOptions), kPXTEditorOptionCount);
}

TPXTToolsEditorOptions ReadSharedOptions(const registry::Store& store) {
  return OptionsOf<TPXTToolsEditorOption>(
      ReadOptionBits(store, kPXTToolsOptionsValue, kPXTDefaultToolsOptions), kPXTToolsOptionCount);
}

void WriteDesignOptions(int editor_options, int tools_options, const registry::Store& store) {
  registry::RegIniFile ini(store, kPXTSharedKey);
  ini.WriteInteger(kPXTSharedSection, kPXTEditorOptionsValue, editor_options);
  ini.WriteInteger(kPXTSharedSection, kPXTToolsOptionsValue, tools_options);
}

void PXTDsgnRefreshOptions(const registry::Store& store) {
  const TPXTToolsEditorOptions tools = ReadSharedOptions(store);
  PXTGLOBALEDITOROPTIONS = ReadEditorOptions(store);
  PXTTOOLSEDITOROPTIONS = tools;
}

void PXTComLoadDelphiCustomColor(ui::Strings& list, const registry::Store& store) {
  registry::RegIniFile ini(store, CustomColorsKey());
  const std::string section = ui::LoadResString(ui::SCustomColors);
  // Colours saved by earlier versions, in the section of that name right under the shared key,
  // move over once, the first time the shared place has none.
  if (ini.ReadSection(section).empty()) {
    ui::Strings earlier;
    registry::RegIniFile earlier_ini(store, kPXTSharedKey);
    PXTComLoadCustomColorList(&earlier_ini, section, earlier);
    if (earlier.Count() > 0) PXTComSaveCustomColorList(&ini, section, earlier);
  }
  PXTComLoadCustomColorList(&ini, section, list);
}

void PXTComSaveDelphiCustomColor(const ui::Strings& list, const registry::Store& store) {
  registry::RegIniFile ini(store, CustomColorsKey());
  PXTComSaveCustomColorList(&ini, ui::LoadResString(ui::SCustomColors), list);
}

void InitializeCommon() {
  // The package loads with the defaults when the store cannot be read; the configuration dialog
  // reads it again before it shows (and could store) anything.
  try {
    PXTDsgnRefreshOptions();
  } catch (const registry::ERegistryError&) {
  }
}

}  // namespace qz::design
