// The names, addresses and help files of the base library's design-time package, shared by its
// dialogs and by the entries it adds to the host.
#pragma once

#include <string>

#include "platform/qz_export.h"

namespace qz::design {

// "PXT Softworks VCL Controls " and the common runtime's version.
QZ_EXPORT std::string sPXTSharedName();
QZ_EXPORT std::string sPXTPackageName();
// The package name and, on a second line, the maker's notice.
QZ_EXPORT std::string sPXTAboutDescription();

inline constexpr char sPXTWebSite[] = "https://www.pxt-softworks.example/";
inline constexpr char sPXTSupportSite[] = "https://support.pxt-softworks.example/";
inline constexpr char sPXTForum[] = "https://forum.pxt-softworks.example/";
inline constexpr char sPXTSupportMail[] = "support@pxt-softworks.example";

// "mailto:" with the support address and the subject "<package>%20Support".
QZ_EXPORT std::string PXTSupportMailLink(const std::string& package);

// One of the family's help files and its caption in the Help menu.
struct TPXTHelpFileEntry {
  const char* FileName;
  const char* Caption;
};

// The family's help files, in menu order.
QZ_EXPORT extern const TPXTHelpFileEntry PXTHelpFiles[6];

}  // namespace qz::design
