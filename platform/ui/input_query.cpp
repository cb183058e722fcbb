#include "platform/ui/input_query.h"

#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {
namespace {

constexpr char16_t kMaskChar = u'\u25CF';

bool AskForText(const std::string& caption, const std::string& prompt, std::string& value,
                bool masked) {
  Form form(nullptr);
  form.SetCaption(caption);
  form.SetBorderStyle(FormBorderStyle::bsDialog);
  form.SetPosition(FormPosition::poScreenCenter);
  form.SetClientSize(320, 100);
  auto* label = NewOwned<Label>(form);
  label->SetParent(&form);
  label->SetBounds(12, 10, 296, 17);
  label->SetCaption(prompt);
  auto* edit = NewOwned<Edit>(form);
  edit->SetParent(&form);
  edit->SetBounds(12, 30, 296, 23);
  edit->SetText(value);
  if (masked) edit->SetPasswordChar(kMaskChar);
  label->SetFocusControl(edit);
  auto add_button = [&](const char* text, int left, ModalResult result) {
    auto* button = NewOwned<Button>(form);
    button->SetParent(&form);
    button->SetBounds(left, 66, 75, 25);
    button->SetCaption(text);
    button->SetModalResult(result);
    return button;
  };
  add_button("OK", 152, mrOk)->SetDefault(true);
  add_button("Cancel", 233, mrCancel)->SetCancel(true);
  form.SetActiveControl(edit);
  if (form.ShowModal() != mrOk) return false;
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
