/*
 * Keeps a constant table of package names, versions and dates and finds an entry by its position.
 * Both accessors hand out views of static storage, so callers own nothing and the results stay
 * valid.
 */
#include "platform/baselib/pxt_package_info.h"

#include <iterator>

namespace qz {
namespace {

constexpr char kVersion[] = "25.0.1";
constexpr char kDate[] = "2025-06-30";

// Row order is the identity, counted from 0: inserting a row before the end shifts each later
// package, including row 28, which kPXTCommonRuntimePackage must keep matching.
constexpr TPXTPackageInfoEntry kPackages[] = {
    {"PXT Base Library", kVersion, kDate},
    {"PXT Common Controls", kVersion, kDate},
    {"PXT Edit Controls", kVersion, kDate},
    {"PXT List Controls", kVersion, kDate},
    {"PXT Grid Controls", kVersion, kDate},
    {"PXT Tree Controls", kVersion, kDate},
    {"PXT Panel Controls", kVersion, kDate},
    {"PXT Button Controls", kVersion, kDate},
    {"PXT Label Controls", kVersion, kDate},
    {"PXT Menu Controls", kVersion, kDate},
    {"PXT Tool Bars", kVersion, kDate},
    {"PXT Status Bars", kVersion, kDate},
    {"PXT Shell Controls", kVersion, kDate},
    {"PXT Dialogs", kVersion, kDate},
    {"PXT Task Dialogs", kVersion, kDate},
    {"PXT HTML Controls", kVersion, kDate},
    {"PXT Charts", kVersion, kDate},
    {"PXT Calendar Controls", kVersion, kDate},
    {"PXT Data Controls", kVersion, kDate},
    {"PXT Print Components", kVersion, kDate},
    {"PXT Explorer Components", kVersion, kDate},
    {"PXT Search Components", kVersion, kDate},
    {"PXT Parser Components", kVersion, kDate},
    {"PXT Image Components", kVersion, kDate},
    {"PXT Sound Components", kVersion, kDate},
    {"PXT Network Components", kVersion, kDate},
    {"PXT Setup Components", kVersion, kDate},
    {"PXT Wizard Components", kVersion, kDate},
    {"PXT Common Runtime", kVersion, kDate},
    {"PXT Design Editors", kVersion, kDate},
};
// Proves only that the fallback index lies inside the table, not that its row is the right one.
static_assert(std::size(kPackages) > kPXTCommonRuntimePackage);

}  // namespace

std::span<const TPXTPackageInfoEntry> PXTPackageInfo() { return kPackages; }

const TPXTPackageInfoEntry& PXTPackageEntry(int package) {
  // With 30 rows, both -1 and 30 fall back to row 28.
  if (package < 0 || package >= static_cast<int>(std::size(kPackages)))
    return kPackages[kPXTCommonRuntimePackage];
  return kPackages[package];
}

}  // namespace qz
