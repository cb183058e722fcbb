#include "design/html/QZ.Design.HTML.Editor.h"

namespace qz::design {

TfrmQZHTMLEditor::TfrmQZHTMLEditor(ui::Component* owner) : ui::Form(owner) {
  SetName("frmQZHTMLEditor");
  SetCaption("HTML Editor");
  SetBounds(0, 0, 640, 480);
  // Controls owned by the form, named and placed.
  const auto place = [](auto* control, ui::WinControl* parent, const char* name) {
    control->SetName(name);
    control->SetParent(parent);
    return control;
  };

  ButtonPanel = place(ui::NewOwned<ui::Panel>(*this), this, "ButtonPanel");
  ButtonPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  ButtonPanel->SetCaption("");
  ButtonPanel->SetHeight(41);
  ButtonPanel->SetAlign(ui::Align::alBottom);
  CancelButton = place(ui::NewOwned<ui::Button>(*this), ButtonPanel, "CancelButton");
  CancelButton->SetCaption("Cancel");
  CancelButton->SetCancel(true);
  CancelButton->SetModalResult(ui::mrCancel);
  CancelButton->SetBounds(557, 8, 75, 25);
  OkButton = place(ui::NewOwned<ui::Button>(*this), ButtonPanel, "OkButton");
  OkButton->SetCaption("OK");
  OkButton->SetDefault(true);
  OkButton->SetModalResult(ui::mrOk);
  OkButton->SetBounds(474, 8, 75, 25);

  Preview = place(ui::NewOwned<htmlcontrols::TQZHTMLView>(*this), this, "Preview");
  Preview->SetHeight(160);
  Preview->SetAlign(ui::Align::alBottom);

  SourceEdit = place(ui::NewOwned<ui::Memo>(*this), this, "SourceEdit");
  SourceEdit->SetAlign(ui::Align::alClient);
  SourceEdit->SetWantReturns(true);
  SourceEdit->OnChange = [this](ui::Object*) { Preview->SetHTML(SourceEdit->Text()); };
}

}  // namespace qz::design
