// The base library's package table: one entry per package of the family, found by the package
// identity a component reports (TPXTCustomComponent::getPXTPackage).
#pragma once

#include <span>

#include "platform/qz_export.h"

namespace qz {

struct TPXTPackageInfoEntry {
  const char* Name;
  const char* Version;
  const char* Date;
};

// The entry of the common runtime, which every package of the family uses.
inline constexpr int kPXTCommonRuntimePackage = 28;

// The table, indexed by package identity.
QZ_EXPORT std::span<const TPXTPackageInfoEntry> PXTPackageInfo();

// The entry of `package`; the common runtime's for an identity outside the table.
QZ_EXPORT const TPXTPackageInfoEntry& PXTPackageEntry(int package);

}  // namespace qz
