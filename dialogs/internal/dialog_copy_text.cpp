// The whole task dialog as text, as Ctrl+C puts it on the clipboard: each part under its name in
// brackets, buttons as "[caption]", the expander and check box with their states.
#include <string>

#include "dialogs/QVDialog.h"
#include "dialogs/QVLabel.h"
#include "dialogs/internal/common_buttons.h"
#include "platform/rtl/format.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

constexpr const char* kBreak = "\r\n";
constexpr const char* kGap = "\r\n\r\n";

// The caption without its first "&" (only the first one).
std::string StripFirstAmpersand(std::string text) {
  if (const auto at = text.find('&'); at != std::string::npos) text.erase(at, 1);
  return text;
}

// The title, the header, the main instruction and the content, each under its name.
std::string HeadText(TQVCustomDialog& d) {
  using rtl::Format;
  std::string t = "[Window Title]\r\n" + d.Title() + kGap;
  if (d.Header().Visible()) t = Format("%s[Header]%s", {t, kBreak}) + d.Header().Text() + kGap;
  if (!d.Instruction().Text().empty()) {
    t = Format("%s[Main Instruction]%s", {t, kBreak}) + d.Instruction().Text() + kGap;
  }
  const std::string content = d.Content().Text();
  if (!content.empty()) t = Format("%s[Content]%s", {t, kBreak}) + content + kGap;
  return t;
}

// Each command link's caption in brackets, its note indented below it.
void AppendCommandLinks(TQVCustomButtons& items, std::string& t) {
  for (int i = 0; i < items.Count(); ++i) {
    TQVCustomButtonItem& item = items.Items(i);
    t += "[" + item.Caption() + "]" + kBreak;
    if (!ui::Trim(item.Info().Text()).empty())
      t = t + rtl::Format("  %s\r\n", {item.Info().Text()});
  }
  t += kBreak;
}

// The common buttons in their order, and the custom buttons when they are not command links.
void AppendButtons(TQVCustomDialog& d, bool command_links, std::string& t) {
  using rtl::Format;
  TQVCustomButtons& items = d.CustomButtons();
  const bool has_items = items.Count() > 0;
  if (!has_items || (d.ButtonBar().Visible() && command_links)) {
    for (int b = cbYes; b <= cbClose; ++b) {
      const auto button = static_cast<TCommonButton>(b);
      if (!d.ButtonBar().Buttons().Contains(button)) continue;
      t = Format("%s[%s] ",
                 {t, StripFirstAmpersand(dialogs_internal::CommonButtonCaption(button))});
    }
    t += kGap;
  } else if (!d.Verification().Visible() && !d.Expando().Visible()) {
    t += kBreak;
  }
  if (has_items && !command_links) {
    for (int i = 0; i < items.Count(); ++i) t = Format("%s[%s] ", {t, items.Items(i).Caption()});
    t += kBreak;
  }
}

}  // namespace

std::string TQVTaskDialogForm::GetTaskDialogText() {
  TQVCustomDialog* d = FDialog;
  if (d == nullptr) return {};
  using rtl::Format;
  std::string t = HeadText(*d);
  TQVExpando& expando = d->Expando();
  if (expando.Visible() && !expando.ShowInFooter()) AppendExpandedInformation(t);
  if (d->ShowCommandLinks()) AppendCommandLinks(d->CustomButtons(), t);
  if (d->DialogOptions().Contains(doShowHelpLink) && !d->HelpLink().Text().empty()) {
    t = Format("%s[HelpLink]%s%s%s", {t, kBreak, d->HelpLink().Text(), kGap});
  }
  AppendExpanderAndCheckBox(t);
  AppendButtons(*d, d->ShowCommandLinks(), t);
  if (d->Footer().Visible()) {
    t = Format("%s[Footer]%s", {t, kBreak}) + d->Footer().Text() + kBreak;
  }
  if (expando.Visible() && expando.ShowInFooter()) AppendFooterExpandedInformation(t);
  return t;
}

void TQVTaskDialogForm::AppendExpandedInformation(std::string& t) {
  TQVCustomDialog* d = FDialog;
  t = rtl::Format("%s[Expanded Information]%s", {t, kBreak});
  if (d->FMoreRichEdit) {
    d->LoadStringIntoRichEdit(d->Expando().Lines().Text());
    t += d->RetrievePlainTextFromRichEdit() + kGap;
  } else {
    t += d->Expando().Lines().Text() + kGap;
  }
}

void TQVTaskDialogForm::AppendExpanderAndCheckBox(std::string& t) {
  using rtl::Format;
  TQVCustomDialog* d = FDialog;
  TQVExpando& expando = d->Expando();
  if (expando.Visible()) {
    auto* expander = dynamic_cast<TQVCustomMoreLabel*>(d->FShowMoreButton.get());
    const bool expanded = expander != nullptr ? expander->Expanded() : expando.Showing();
    t = Format("%s[%s] %s  ",
               {t, expanded ? "^" : "V",
                StripFirstAmpersand(expanded ? expando.HideText() : expando.ShowText())});
    if (d->Verification().Visible()) t += kBreak;
  }
  if (d->Verification().Visible()) {
    t = Format("%s[%s] %s  ", {t, d->VerificationResult() ? "X" : " ",
                               StripFirstAmpersand(d->Verification().Text())});
  }
}

void TQVTaskDialogForm::AppendFooterExpandedInformation(std::string& t) {
  TQVCustomDialog* d = FDialog;
  t = rtl::Format("%s%s[Expanded Information]%s", {t, kBreak, kBreak});
  if (TQVRichEdit* rich = d->FMoreRichEdit.get()) {
    if (!rich->Visible()) rich->SetWidth(ClientWidth() - 2 * d->FHorzSpacing);
    ui::Strings lines;
    if (d->LoadLines(lines)) {
      d->LoadStringIntoRichEdit(lines.Text());
    } else {
      d->LoadStringIntoRichEdit(d->Expando().Lines().Text());
    }
    t += d->RetrievePlainTextFromRichEdit() + kGap;
  } else {
    t += d->Expando().Lines().Text();
  }
}

}  // namespace qz
