#include "dialogs/internal/common_buttons.h"

#include "platform/ui/resource_string.h"

namespace qz::dialogs_internal {
namespace {

const CommonButtonInfo kCommonButtons[] = {
    {&sBtnYes, ui::mrYes, "bYes"},
    {&sBtnNo, ui::mrNo, "bNo"},
    {&sBtnOK, ui::mrOk, "bOK"},
    {&sBtnCancel, ui::mrCancel, "bCancel"},
    {&sBtnAbort, ui::mrAbort, "bAbort"},
    {&sBtnRetry, ui::mrRetry, "bRetry"},
    {&sBtnIgnore, ui::mrIgnore, "bIgnore"},
    {&sBtnAll, ui::mrAll, "bAll"},
    {&sBtnNoToAll, ui::mrNoToAll, "bNoToAll"},
    {&sBtnYesToAll, ui::mrYesToAll, "bYesToAll"},
    {&sBtnHelp, ui::mrNone, "bHelp"},
    {&sBtnClose, ui::mrClose, "bClose"},
};
static_assert(sizeof(kCommonButtons) / sizeof(kCommonButtons[0]) == cbClose + 1);

}  // namespace

const CommonButtonInfo& CommonButton(TCommonButton button) {
  return kCommonButtons[static_cast<int>(button)];
}

std::string CommonButtonCaption(TCommonButton button) {
  return GetTranslatedString(ui::LoadResString(*CommonButton(button).caption));
}

}  // namespace qz::dialogs_internal
