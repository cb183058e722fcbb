// What the task dialog's option classes publish: each property with its default, and the stored
// rules of the fonts (their own only while the dialog does not use the registered default fonts)
// and of the button bar's colour (left to an active visual style).
#pragma once

#include <vector>

#include "platform/rtl/persistent.h"

namespace qz::dialogs_internal {

std::vector<rtl::PropertyInfo> AnimateProperties();
std::vector<rtl::PropertyInfo> ExpandoProperties();
std::vector<rtl::PropertyInfo> InstructionProperties();
std::vector<rtl::PropertyInfo> BaseOptionsProperties();
std::vector<rtl::PropertyInfo> HeaderProperties();
std::vector<rtl::PropertyInfo> FooterProperties();
std::vector<rtl::PropertyInfo> ButtonBarProperties();
std::vector<rtl::PropertyInfo> VerificationProperties();
std::vector<rtl::PropertyInfo> HelpLinkProperties();
std::vector<rtl::PropertyInfo> ProgressProperties();
std::vector<rtl::PropertyInfo> BorderProperties();
std::vector<rtl::PropertyInfo> TimerProperties();
std::vector<rtl::PropertyInfo> RadioButtonProperties();
std::vector<rtl::PropertyInfo> SheetProperties();
std::vector<rtl::PropertyInfo> ButtonOptionsProperties();
std::vector<rtl::PropertyInfo> LocationProperties();

}  // namespace qz::dialogs_internal
