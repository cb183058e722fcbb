#include "dialogs/QVDialog.h"

namespace qz {

QVNoHelpFileException::~QVNoHelpFileException() = default;
EDialogSheet::~EDialogSheet() = default;

QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomDialog, ui::Component)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVDialog, TQVCustomDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomTaskDialogForm, ui::Form)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVTaskDialogForm, TQVCustomTaskDialogForm)

bool UseOldDialogStyle = false;
bool AlwaysUseDefaultFonts = false;
const ui::ClassInfo* QVDialogClass = &TQVDialog::StaticClass();

// The spacings are scaled here, once: a resolution set later does not change them.
TQVCustomDialog::TQVCustomDialog(ui::Component* AOwner)
    : ui::Component(AOwner),
      FRightMargin(AFFS(10)),
      FVertMargin(AFFS(8)),
      FVertSpacing(AFFS(4)),
      FHorzSpacing(AFFS(8)),
      FButtonSpacing(AFFS(4)),
      FButtonBarHeight(AFFS(41)) {
  FFont.Assign(GetRegisteredFont(ftContent));
  FFont.SetOnChange([this](ui::Font&) { DialogFontChanged(); });
  FButton = std::make_unique<TQVButtonOptions>(this);
  FButtonBar = std::make_unique<TQVButtonBarOptions>(this);
  FBorder = std::make_unique<TQVBorder>(this);
  FExpando = std::make_unique<TQVExpando>(this);
  FExpando->Font().Assign(FFont);
  FFooter = std::make_unique<TQVFooter>(this);
  FHeader = std::make_unique<TQVHeader>(this);
  FHelpLink = std::make_unique<TQVHelpLink>(this, FFont);
  FInstruction = std::make_unique<TQVInstruction>(this);
  FLocation = std::make_unique<TQVLocation>();
  FProgress = std::make_unique<TQVProgress>(this);
  FRadioButton = std::make_unique<TQVRadioButton>(this);
  FSheet = std::make_unique<TQVSheetOptions>(this);
  FTimer = std::make_unique<TQVTimer>(this);
  FVerification = std::make_unique<TQVVerification>(this);
  FCustomButtons = std::make_unique<TQVCustomButtons>(this);
  FRadioButtons = std::make_unique<TQVRadioButtons>(this);
  FBackground = std::make_unique<TQVBackground>(FColor, nullptr, TRect{}, false, false);
}

TQVCustomDialog::~TQVCustomDialog() { FFont.SetOnChange(nullptr); }

// TODO(#25): the controls that depend on the font are recreated once the window exists.
void TQVCustomDialog::DialogFontChanged() {
  if (!IsLoading()) FUseDefaultFonts = false;
}

void TQVCustomDialog::SetColor(TColor value) {
  FColor = value;
  FBackground->SetColor(value);
}

void TQVCustomDialog::EnableButton(int AValue, bool AEnabled) {
  ui::Control* control =
      dialogs_internal::ControlWithTag(AValue >= kFirstCustomButtonValue ? FCreatedCustomButtons
                                                                         : FCreatedButtonBarButtons,
                                       AValue);
  if (control != nullptr) control->SetEnabled(AEnabled);
}

// TODO(#25): places the radio buttons again once the layout exists.
void TQVCustomDialog::RadioCaptionChanged() {}

void TQVCustomDialog::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVDialog*>(&Source);
  if (source == nullptr) return ui::Component::Assign(Source);
  struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
  } assigning(FAssigning);
  FActiveControlType = source->FActiveControlType;
  FBiDiMode = source->FBiDiMode;
  SetColor(source->FColor);
  FFont.Assign(source->FFont);
  FEmulateMessageDlg = source->FEmulateMessageDlg;
  FContent.Assign(source->FContent);
  FGlyph.Assign(source->FGlyph);
  FCustomButtons->Assign(*source->FCustomButtons);
  FButtonBar->Assign(*source->FButtonBar);
  FRadioButtons->Assign(*source->FRadioButtons);
  FExpando->Assign(*source->FExpando);
  FVerification->Assign(*source->FVerification);
  FFooter->Assign(*source->FFooter);
  FHeader->Assign(*source->FHeader);
  FHelpLink->Assign(*source->FHelpLink);
  FHelpKeyword = source->FHelpKeyword;
  FHelpType = source->FHelpType;
  FHelpContext = source->FHelpContext;
  FProgress->Assign(*source->FProgress);
  FInstruction->Assign(*source->FInstruction);
  FBorder->Assign(*source->FBorder);
  FDialogOptions = source->FDialogOptions;
  FDialogStyle = source->FDialogStyle;
  FMainIcon = source->FMainIcon;
  FTitle = source->FTitle;
  FUseDefaultFonts = source->FUseDefaultFonts;
  FLocation->Assign(*source->FLocation);
  FIcon.Assign(source->FIcon);
  FBorderStyle = source->FBorderStyle;
  FAllowCancel = source->FAllowCancel;
  FAllowMinimize = source->FAllowMinimize;
  FPosition = source->FPosition;
  FWidth = source->FWidth;
  FTimer->Assign(*source->FTimer);
  FRadioButton->Assign(*source->FRadioButton);
  FButton->Assign(*source->FButton);
  FSheet->Assign(*source->FSheet);
}

}  // namespace qz
