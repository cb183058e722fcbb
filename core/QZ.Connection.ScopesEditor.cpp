#include "core/QZ.Connection.ScopesEditor.h"

#include <memory>
#include <string>
#include <vector>

#include "core/internal/dialog_design.h"
#include "core/internal/scope_check_boxes.h"

namespace qz {
namespace {

// The scope of a check box: its Tag indexes the descriptor's scopes.
const TQZServiceTypeInfo::TScope& ScopeOf(const TQZRestService& service, const ui::Control& box) {
  return service.ServiceType().Scopes()[static_cast<std::size_t>(box.Tag())];
}

template <class T>
T* Make(ui::Form& form, ui::WinControl* parent, const char* name) {
  T* control = ui::NewOwned<T>(form);
  control->SetName(name);
  control->SetParent(parent);
  return control;
}

}  // namespace

TQZScopesEditorDialog::TQZScopesEditorDialog(ui::Component* owner) : ui::Form(owner) {
  core_internal::ApplyDialogDesign(*this, "QZScopesEditorDialog", "QZScopesEditorDialog", 560, 329);

  ButtonPanel = Make<ui::Panel>(*this, this, "ButtonPanel");
  ButtonPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  ButtonPanel->SetCaption("");
  ButtonPanel->SetHeight(57);
  ButtonPanel->SetAlign(ui::Align::alBottom);

  auto button = [&](const char* name, const char* caption, ui::Align align, int left, int width,
                    ui::Margins margins) {
    auto* b = Make<ui::Button>(*this, ButtonPanel, name);
    b->SetCaption(caption);
    b->SetBounds(left, 16, width, 25);
    b->SetMargins(margins);
    b->SetAlignWithMargins(true);
    b->SetAlign(align);
    return b;
  };
  // Design positions order the right-aligned buttons, "Ok" at 386 and "Cancel" at 469, once
  // alignment runs over all of them (as when a stored form is read).
  ButtonPanel->DisableAlign();
  OkButton = button("OkButton", "Ok", ui::Align::alRight, 386, 75, {0, 16, 0, 16});
  OkButton->SetDefault(true);
  OkButton->OnClick = [this](ui::Object*) { OkButtonClick(); };
  CancelButton = button("CancelButton", "Cancel", ui::Align::alRight, 469, 75, {8, 16, 16, 16});
  CancelButton->SetCancel(true);
  CancelButton->SetModalResult(ui::mrCancel);
  DefScopesButton = button("DefScopesButton", "Restore default scopes", ui::Align::alLeft, 16, 152,
                           {16, 16, 0, 16});
  DefScopesButton->OnClick = [this](ui::Object*) { DefScopesButtonClick(); };
  ButtonPanel->EnableAlign();

  ScrollBox = Make<ui::ScrollBox>(*this, this, "ScrollBox");
  ScrollBox->SetParentColor(false);
  ScrollBox->SetColor(ui::clWindow);
  ScrollBox->VertScrollBar().SetIncrement(96);
  ScrollBox->VertScrollBar().SetTracking(true);
  ScrollBox->SetAlign(ui::Align::alClient);
  ScrollBox->OnMouseWheel = [this](ui::Object*, ui::ShiftState, int wheel_delta, ui::Point,
                                   bool& handled) { ScrollBoxMouseWheel(wheel_delta, handled); };

  auto top_aligned = [](ui::Control* c, int top, ui::Margins margins) {
    c->SetTop(top);
    c->SetMargins(margins);
    c->SetAlignWithMargins(true);
    c->SetAlign(ui::Align::alTop);
  };
  ScrollBox->DisableAlign();
  HeaderLabel = Make<ui::Label>(*this, ScrollBox, "HeaderLabel");
  HeaderLabel->SetCaption("Scopes");
  HeaderLabel->SetParentFont(false);
  ui::Font header_font;
  header_font.SetName("Tahoma");
  header_font.SetHeight(-16);
  header_font.SetColor(ui::clGray);
  HeaderLabel->SetFont(header_font);
  top_aligned(HeaderLabel, 0, {24, 8, 24, 8});

  ScopesPanel = Make<ui::Panel>(*this, ScrollBox, "ScopesPanel");
  ScopesPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  ScopesPanel->SetParentColor(true);  // the panels show the scroll box's window colour
  ScopesPanel->SetCaption("");
  top_aligned(ScopesPanel, 40, {24, 0, 24, 8});
  ScopesPanel->SetAutoSize(true);

  SpacerPanel = Make<ui::Panel>(*this, ScrollBox, "SpacerPanel");
  SpacerPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  SpacerPanel->SetParentColor(true);
  SpacerPanel->SetCaption("");
  SpacerPanel->SetHeight(8);
  top_aligned(SpacerPanel, 80, {24, 0, 24, 0});
  ScrollBox->EnableAlign();
}

TQZScopesEditorDialog::~TQZScopesEditorDialog() = default;

bool TQZScopesEditorDialog::Execute(TQZRestService& service) {
  return Execute(service, service.Name());
}

bool TQZScopesEditorDialog::Execute(TQZRestService& service, const std::string& name) {
  auto dialog = std::make_unique<TQZScopesEditorDialog>(nullptr);
  dialog->service_ = &service;
  dialog->InitScopeCheckBoxes();
  dialog->UpdateView(name);
  return dialog->ShowModal() == ui::mrOk;
}

void TQZScopesEditorDialog::InitScopeCheckBoxes() {
  core_internal::AddScopeCheckBoxes(*this, *ScopesPanel, service_->ServiceType().Scopes());
}

void TQZScopesEditorDialog::UpdateView(const std::string& name) {
  SetCaption("Scopes Editor: " + name);
  const std::vector<std::string>& chosen = service_->Scopes();
  for (int i = 0; i < ScopesPanel->ControlCount(); ++i) {
    auto* box = dynamic_cast<ui::CheckBox*>(ScopesPanel->Controls(i));
    if (box == nullptr) continue;
    box->SetChecked(core_internal::IsScopeChosen(chosen, ScopeOf(*service_, *box).scope));
  }
}

void TQZScopesEditorDialog::DefScopesButtonClick() {
  for (int i = 0; i < ScopesPanel->ControlCount(); ++i) {
    if (auto* box = dynamic_cast<ui::CheckBox*>(ScopesPanel->Controls(i)))
      box->SetChecked(ScopeOf(*service_, *box).is_default);
  }
}

void TQZScopesEditorDialog::OkButtonClick() {
  FlushScopes();
  SetModalResult(ui::mrOk);
}

void TQZScopesEditorDialog::FlushScopes() {
  std::vector<std::string> scopes;
  for (int i = 0; i < ScopesPanel->ControlCount(); ++i) {
    auto* box = dynamic_cast<ui::CheckBox*>(ScopesPanel->Controls(i));
    if (box != nullptr && box->Checked()) scopes.push_back(ScopeOf(*service_, *box).scope);
  }
  service_->SetScopes(std::move(scopes));  // one replacement: the list changes once
}

bool TQZScopesEditorDialog::MouseWheelHandler(ui::ShiftState shift, int wheel_delta,
                                              ui::Point mouse_pos) {
  if (ui::Form::MouseWheelHandler(shift, wheel_delta, mouse_pos)) return true;
  return ScrollBox->DoMouseWheel(shift, wheel_delta, mouse_pos);
}

void TQZScopesEditorDialog::ScrollBoxMouseWheel(int wheel_delta, bool& handled) {
  handled = ScrollBox->VertScrollBar().ScrollByWheel(wheel_delta);
}

}  // namespace qz
