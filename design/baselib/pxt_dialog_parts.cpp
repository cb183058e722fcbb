/*
 * Supplies the pieces from which dialogs are put together: the form's look, then labels, links, a
 * heading style and a bottom panel with its buttons. The functions that add a label, link or
 * button take owner and parent apart, so who frees the control is settled separately from where it
 * shows. Panel and buttons share two height constants, which is what centres a button in its
 * panel.
 */
#include "design/baselib/pxt_dialog_parts.h"

namespace qz::design_internal {
namespace {

constexpr int kButtonPanelHeight = 49;
constexpr int kButtonHeight = 25;

}  // namespace

void SetDialogLook(ui::Form& form, int client_width, int client_height, bool show_hints) {
  form.SetBorderStyle(ui::FormBorderStyle::bsDialog);
  form.SetPosition(ui::FormPosition::poScreenCenter);
  form.SetShowHint(show_hints);
  form.SetClientSize(client_width, client_height);
  ui::Font font = form.GetFont();
  font.SetName("Segoe UI");
  font.SetHeight(-12);
  // The name and height were set on a local copy, so they reach the form only through this call.
  form.SetFont(font);
}

ui::Label* AddLabel(ui::Component& owner, ui::WinControl& parent, const std::string& caption,
                    int left, int top, int wrap_width) {
  auto* label = ui::NewOwned<ui::Label>(owner);
  label->SetParent(&parent);
  label->SetLeft(left);
  label->SetTop(top);
  if (wrap_width > 0) {
    label->SetWidth(wrap_width);
    label->SetWordWrap(true);
  }
  label->SetCaption(caption);
  return label;
}

design::TPXTURLLabel* AddLink(ui::Component& owner, ui::WinControl& parent,
                              const std::string& caption, const std::string& jump, int left,
                              int top) {
  auto* link = ui::NewOwned<design::TPXTURLLabel>(owner);
  link->SetParent(&parent);
  link->SetLeft(left);
  link->SetTop(top);
  link->SetCaption(caption);
  link->SetJump(jump);
  return link;
}

void MakeHeading(ui::Label& label) {
  label.SetParentFont(false);
  label.GetFont().SetStyle(ui::fsBold);
  label.GetFont().SetHeight(-16);
}

ui::Panel* AddButtonPanel(ui::Form& form) {
  auto* panel = ui::NewOwned<ui::Panel>(form);
  panel->SetParent(&form);
  panel->SetBevelOuter(ui::BevelStyle::bvNone);
  panel->SetHeight(kButtonPanelHeight);
  panel->SetAlign(ui::Align::alBottom);
  return panel;
}

ui::Button* AddButton(ui::Component& owner, ui::WinControl& parent, const std::string& caption,
                      int left, int width, ui::ModalResult result) {
  auto* button = ui::NewOwned<ui::Button>(owner);
  button->SetParent(&parent);
  // (49 - 25) / 2 = 12 in whole numbers: 12 pixels above the button and 13 below, provided the
  // parent has the panel's height.
  button->SetBounds(left, (kButtonPanelHeight - kButtonHeight) / 2, width, kButtonHeight);
  button->SetCaption(caption);
  button->SetModalResult(result);
  return button;
}

}  // namespace qz::design_internal
