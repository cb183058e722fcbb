// How the task dialog's classes publish their values as text: the names of the enumerations'
// values, sets as "[a,b]", colours by name, string lists by their text; and the stored rule they
// share for colours (stored where a visual style leaves them alone).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "dialogs/QVDialogs.h"
#include "dialogs/QVTypes.h"
#include "platform/rtl/published_property.h"
#include "platform/ui/color.h"
#include "platform/ui/published_color.h"
#include "platform/ui/strings.h"

namespace qz::dialogs_internal {

// The names of the values, in the order of the values.
inline constexpr std::array<std::string_view, 7> kTaskDialogIconNames = {
    "tdiNone",         "tdiWarning", "tdiError", "tdiInformation",
    "tdiConfirmation", "tdiCustom",  "tdiShield"};
inline constexpr std::array<std::string_view, 12> kCommonButtonNames = {
    "cbYes",    "cbNo",  "cbOK",      "cbCancel",   "cbAbort", "cbRetry",
    "cbIgnore", "cbAll", "cbNoToAll", "cbYesToAll", "cbHelp",  "cbClose"};
inline constexpr std::array<std::string_view, 9> kDialogOptionNames = {
    "doShowHelpLink", "doRadioButtons",       "doCommandLinks", "doCommandLinksNoIcon",
    "doProgressBar",  "doProgressBarMarquee", "doTimer",        "doTopMost",
    "doModal"};
inline constexpr std::array<std::string_view, 11> kControlTypeNames = {
    "ctButton",   "ctCommandLink", "ctCheckBox",    "ctMoreButton", "ctRichEdit", "ctLinkLabel",
    "ctURLLabel", "ctRadioButton", "ctProgressBar", "ctRadioGroup", "ctMaxLines"};
inline constexpr std::array<std::string_view, 5> kDialogPositionNames = {
    "dpScreenCenter", "dpDesktopCenter", "dpMainFormCenter", "dpOwnerFormCenter", "dpDesigned"};
inline constexpr std::array<std::string_view, 2> kDialogStyleNames = {"dsDialog", "dsSheet"};
inline constexpr std::array<std::string_view, 2> kSheetLocationNames = {"slActiveForm",
                                                                        "slDesktop"};
inline constexpr std::array<std::string_view, 2> kImageAlignmentNames = {"qvImageAlignLeft",
                                                                         "qvImageAlignRight"};
inline constexpr std::array<std::string_view, 3> kIconSizeNames = {"isSmall", "isMedium",
                                                                   "isLarge"};
inline constexpr std::array<std::string_view, 2> kMoreFormatNames = {"mfText", "mfRTF"};
inline constexpr std::array<std::string_view, 3> kMoreSourceNames = {"msDefault", "msStream",
                                                                     "msFile"};
inline constexpr std::array<std::string_view, 3> kProgressBarStateNames = {
    "pbstNormal", "pbstError", "pbstPaused"};
inline constexpr std::array<std::string_view, 4> kScrollStyleNames = {"ssNone", "ssHorizontal",
                                                                      "ssVertical", "ssBoth"};
inline constexpr std::array<std::string_view, 2> kHelpTypeNames = {"htKeyword", "htContext"};
inline constexpr std::array<std::string_view, 6> kFormBorderStyleNames = {
    "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};
inline constexpr std::array<std::string_view, 4> kDefaultMonitorNames = {
    "dmDesktop", "dmPrimary", "dmMainForm", "dmActiveForm"};

// A string list of class C published as its text (lines ending in CR LF); stored while it holds
// lines.
template <class C, class Get, class Set>
rtl::PropertyInfo PublishedLines(std::string_view name, Get get, Set set) {
  return rtl::WithDefault(
      rtl::PublishedProperty<C>(
          name, "TStrings", [get](const C& c) { return std::invoke(get, c).Text(); },
          [set](C& c, const std::string& text) {
            ui::Strings lines;
            lines.SetText(text);
            std::invoke(set, c, lines);
          }),
      std::string());
}

// The properties below are stored only while their value is not `default_value`.
template <class C, class Get, class Set>
rtl::PropertyInfo BoolWithDefault(std::string_view name, Get get, Set set, bool default_value) {
  return rtl::WithDefault(rtl::PublishedProperty<C>(name, "Boolean", get, set), default_value);
}

template <class C, class Get, class Set>
rtl::PropertyInfo IntWithDefault(std::string_view name, std::string_view type_name, Get get,
                                 Set set, std::int64_t default_value) {
  return rtl::WithDefault(rtl::PublishedProperty<C>(name, type_name, get, set), default_value);
}

// A text whose default is empty.
template <class C, class Get, class Set>
rtl::PropertyInfo TextWithDefault(std::string_view name, Get get, Set set) {
  return rtl::WithDefault(rtl::PublishedProperty<C>(name, "string", get, set), std::string());
}

template <class C, class Get, class Set, class E>
rtl::PropertyInfo EnumWithDefault(std::string_view name, std::string_view type_name,
                                  std::span<const std::string_view> names, Get get, Set set,
                                  E default_value) {
  return rtl::WithDefault(rtl::PublishedEnum<C>(name, type_name, names, get, set),
                          std::string(names[static_cast<std::size_t>(default_value)]));
}

template <class C, class Get, class Set>
rtl::PropertyInfo ColorWithDefault(std::string_view name, Get get, Set set, TColor default_value) {
  return rtl::WithDefault(ui::PublishedColor<C>(name, get, set), ui::ColorToString(default_value));
}

// A colour is stored only where no visual style but the system's paints over it.
inline bool StyleLeavesColors() {
  return !VclStyleServices().Enabled() || VclStyleServices().IsSystemStyle();
}

}  // namespace qz::dialogs_internal
