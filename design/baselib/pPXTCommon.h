// The design-time options of the base library's package, kept per user in the registry: which
// replacement property editors the host uses and which extra design-time components are
// installed. They are read once when the package loads and again after the configuration
// dialog's OK; registrations already made change only when the package is loaded again. The
// colour dialog's custom colours are kept beside them.
#pragma once

#include "platform/qz_export.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/enum_set.h"
#include "platform/ui/strings.h"

namespace qz::design {

enum class TPXTDsgnGlobalEditorOption {
  geoBrushEditor,
  geoCaptionEditor,
  geoHintEditor,
  geoHotKeyEditor,
  geoStringEditor,
  geoFontOI
};
using TPXTDsgnGlobalEditorOptions = rtl::EnumSet<TPXTDsgnGlobalEditorOption>;
inline constexpr int kPXTEditorOptionCount = 6;

// The first and the third are read by other packages of the family.
enum class TPXTToolsEditorOption {
  leoInstallLabeledControls,
  leoInstallDesignEditorControls,
  leoInstallImporterExpert
};
using TPXTToolsEditorOptions = rtl::EnumSet<TPXTToolsEditorOption>;
inline constexpr int kPXTToolsOptionCount = 3;

QZ_EXPORT extern TPXTDsgnGlobalEditorOptions PXTGLOBALEDITOROPTIONS;
QZ_EXPORT extern TPXTToolsEditorOptions PXTTOOLSEDITOROPTIONS;

// The key of the shared settings in the current user's registry, seen as an ini file, and the
// section (a subkey) holding the options.
inline constexpr char kPXTSharedKey[] = "SOFTWARE\\PXT Softworks\\Kestrel 2025";
inline constexpr char kPXTSharedSection[] = "Shared";
// The values: bit i stands for option i of the enumeration.
inline constexpr char kPXTEditorOptionsValue[] = "EditorOptions";
inline constexpr char kPXTToolsOptionsValue[] = "PXTOptions";
// When a value is absent: every editor but the font editor; the labeled controls only.
inline constexpr int kPXTDefaultEditorOptions = 31;
inline constexpr int kPXTDefaultToolsOptions = 1;

// The stored options; bits beyond the enumeration are dropped. An absent key or value gives the
// defaults; a store that cannot be read throws registry::ERegistryError, so that no caller stores
// defaults it took for the user's options.
QZ_EXPORT TPXTDsgnGlobalEditorOptions
ReadEditorOptions(const registry::Store& store = registry::Store::CurrentUser());
QZ_EXPORT TPXTToolsEditorOptions
ReadSharedOptions(const registry::Store& store = registry::Store::CurrentUser());
// Stores both values; throws registry::ERegistryError when the store cannot be written.
QZ_EXPORT void WriteDesignOptions(int editor_options, int tools_options,
                                  const registry::Store& store = registry::Store::CurrentUser());
// Reads both globals again; throws registry::ERegistryError (both left as they were) when the
// store cannot be read.
QZ_EXPORT void PXTDsgnRefreshOptions(
    const registry::Store& store = registry::Store::CurrentUser());

// Load or save the colour dialog's custom colours ("ColorA=RRGGBB" lines) in the section named by
// the platform's "Custom Colors" text of the shared key's section kPXTSharedSection, where the
// family's packages share them. While that section is empty, loading first copies colours an
// earlier version kept in the same section of kPXTSharedKey.
QZ_EXPORT void PXTComLoadDelphiCustomColor(
    ui::Strings& list, const registry::Store& store = registry::Store::CurrentUser());
QZ_EXPORT void PXTComSaveDelphiCustomColor(
    const ui::Strings& list, const registry::Store& store = registry::Store::CurrentUser());

// The unit's life in the package: the options are read when it loads (the defaults when the store
// cannot be read then).
QZ_EXPORT void InitializeCommon();

}  // namespace qz::design
