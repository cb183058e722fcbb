/*
 * Derives the package's display texts from one another, so the version read from the common
 * runtime's package entry reaches the shared name, the package name and the about text alike.
 */
#include "design/baselib/pPXTCst.h"

#include "platform/baselib/pxt_package_info.h"

namespace qz::design {

std::string sPXTSharedName() {
  return std::string("PXT Softworks VCL Controls ") +
         PXTPackageEntry(kPXTCommonRuntimePackage).Version;
}

std::string sPXTPackageName() { return sPXTSharedName(); }

std::string sPXTAboutDescription() {
  return sPXTPackageName() + "\r\n" + "Copyright (c) PXT Softworks. All rights reserved.";
}

std::string PXTSupportMailLink(const std::string& package) {
  // The blank before "Support" is written as %20 because a link cannot hold a raw one; `package`
  // goes in as given.
  return std::string("mailto:") + sPXTSupportMail + "?subject=" + package + "%20Support";
}

const TPXTHelpFileEntry PXTHelpFiles[6] = {
    {"PXTCommon.pdf", "PXT Common Library Help"},
    {"PXTControls.pdf", "PXT Controls Help"},
    {"PXTDialogs.pdf", "PXT Dialogs Help"},
    {"PXTSearch.pdf", "PXT Search Help"},
    {"PXTHtml.pdf", "PXT HTML Controls Help"},
    {"PXTCharts.pdf", "PXT Charts Help"},
};

}  // namespace qz::design
