/*
 * Builds a dialog on the stack, runs it modally and copies the edit's text out only after OK. Both
 * public functions share this path and differ only in whether the edit masks its text. The prompt
 * is laid out first, because its height decides the form's size and where the edit and buttons go.
 */
#include "platform/ui/input_query.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/internal/text_column.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {
namespace {

constexpr char16_t kMaskChar = u'\u25CF';
// The client height with a prompt of one line, and that line's.
constexpr int kClientHeight = 100;
constexpr int kPromptHeight = 17;

bool AskForText(const std::string& caption, const std::string& prompt, std::string& value,
                bool masked) {
  Form form(nullptr);
  form.SetCaption(caption);
  form.SetBorderStyle(FormBorderStyle::bsDialog);
  form.SetPosition(FormPosition::poScreenCenter);
  auto* label = NewOwned<Label>(form);
  label->SetWordWrap(true);
  label->SetHeight(kPromptHeight);
  label->SetCaption(prompt);
  // A prompt of more lines moves what is below it down; one too long for the work area scrolls.
  const int most = ui_internal::MostClientHeight(form) - (kClientHeight - kPromptHeight);
  // How far the rest moves down beyond a one-line prompt: a result of 51 gives 51 - 17 = 34, so
  // the client height is 134, the edit's top 64 and the buttons' top 100. A result of 17 or less
  // gives 0, so nothing moves up.
  const int lower = std::max(0, ui_internal::StackLabels(form, form, {label}, {12, 10, 308, 0}, 0,
                                                         std::max(most, kPromptHeight)) -
                                    kPromptHeight);
  form.SetClientSize(320, kClientHeight + lower);
  auto* edit = NewOwned<Edit>(form);
  edit->SetParent(&form);
  edit->SetBounds(12, 30 + lower, 296, 23);
  edit->SetText(value);
  if (masked) edit->SetPasswordChar(kMaskChar);
  label->SetFocusControl(edit);
  auto add_button = [&](const char* text, int left, ModalResult result) {
    auto* button = NewOwned<Button>(form);
    button->SetParent(&form);
    button->SetBounds(left, 66 + lower, 75, 25);
    button->SetCaption(text);
    button->SetModalResult(result);
    return button;
  };
  // The buttons end where the edit does: 233 + 75 = 12 + 296 = 308, with 6 between them.
  add_button("OK", 152, mrOk)->SetDefault(true);
  add_button("Cancel", 233, mrCancel)->SetCancel(true);
  form.SetActiveControl(edit);
  if (form.ShowModal() != mrOk) return false;
  // Read while the form, a local, still exists.
  value = edit->Text();
  return true;
}

}  // namespace

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  return AskForText(caption, prompt, value, false);
}

bool MaskedInputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  return AskForText(caption, prompt, value, true);
}

}  // namespace qz::ui
