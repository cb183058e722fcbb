/*
 * Builds, destroys and copies the dialog component, and lists the settings a designed dialog
 * keeps. The constructor makes the option objects and collections and only then connects their
 * change reports, through which a running dialog follows later changes. Assign copies into those
 * same objects instead of replacing them, which keeps the connections. The destructor deals with
 * the window while the options still exist. PublishedDialogSettings is handed to the registration
 * of TQVDialog; its base class is registered without such a list.
 */
#include "dialogs/QVDialog.h"

#include "dialogs/internal/published_values.h"
#include "platform/rtl/published_property.h"

namespace qz {
namespace {

using namespace dialogs_internal;

// Whether the dialog's collection `Of` holds items. Its accessor is not const; counting changes
// nothing.
template <auto Of>
bool HasItems(const TQVDialog& dialog) {
  // The accessor is a template argument, so each instance is a plain function that StoredWhen can
  // take as its test, without a lambda for each collection.
  return (const_cast<TQVDialog&>(dialog).*Of)().Count() > 0;
}

// Everything a designed dialog keeps but its run's results, the free text for descendants and
// the settings Execute decides (the message-box look, sounds, the caption's help button). A
// value is stored when it is not the default; besides, the content font only while the
// registered default fonts are not used, the colour only where no visual style but the system's
// takes it over, the custom and radio buttons only when there are some.
std::vector<rtl::PropertyInfo> PublishedDialogSettings() {
  using D = TQVDialog;
  // A default given here has to equal the value a new dialog starts with, for example true for
  // AllowCancel, 0 for Width and doModal alone for DialogOptions. A setting equal to its default
  // is not stored, so after loading it is whatever the constructor and member initialisers gave;
  // if the two differed, a designer's choice of the listed default would be lost.
  return {
      EnumWithDefault<D>("ActiveControlType", "TControlType", kControlTypeNames,
                         &D::ActiveControlType, &D::SetActiveControlType, ctButton),
      BoolWithDefault<D>("AllowCancel", &D::AllowCancel, &D::SetAllowCancel, true),
      BoolWithDefault<D>("AllowMinimize", &D::AllowMinimize, &D::SetAllowMinimize, false),
      EnumWithDefault<D>("BiDiMode", "TBiDiMode", ui::kBiDiModeNames, &D::BiDiMode, &D::SetBiDiMode,
                         ui::BiDiMode::bdLeftToRight),
      EnumWithDefault<D>("BorderStyle", "TFormBorderStyle", kFormBorderStyleNames, &D::BorderStyle,
                         &D::SetBorderStyle, ui::FormBorderStyle::bsDialog),
      rtl::PublishedObject<D>("Button", "TQVButtonOptions", &D::Button),
      rtl::PublishedObject<D>("ButtonBar", "TQVButtonBarOptions", &D::ButtonBar),
      rtl::PublishedObject<D>("Border", "TQVBorder", &D::Border),
      rtl::StoredWhen<D>(ColorWithDefault<D>("Color", &D::Color, &D::SetColor, ui::clWindow),
                         [](const D&) { return StyleLeavesColors(); }),
      PublishedLines<D>(
          "Content", [](const D& d) -> const ui::Strings& { return d.Content(); }, &D::SetContent),
      rtl::StoredWhen<D>(
          rtl::PublishedObject<D>("CustomButtons", "TQVCustomButtons", &D::CustomButtons),
          &HasItems<&D::CustomButtons>),
      EnumWithDefault<D>("DefaultMonitor", "TDefaultMonitor", kDefaultMonitorNames,
                         &D::DefaultMonitor, &D::SetDefaultMonitor,
                         ui::DefaultMonitor::dmActiveForm),
      rtl::WithDefault(rtl::PublishedSet<D>("DialogOptions", "TDialogOptions", kDialogOptionNames,
                                            &D::DialogOptions, &D::SetDialogOptions),
                       rtl::SetText(TDialogOptions{doModal}, kDialogOptionNames)),
      EnumWithDefault<D>("DialogStyle", "TQVDialogStyle", kDialogStyleNames, &D::DialogStyle,
                         &D::SetDialogStyle, dsDialog),
      rtl::PublishedObject<D>("Expando", "TQVExpando", &D::Expando),
      rtl::StoredWhen<D>(rtl::PublishedObject<D>("Font", "TFont", &D::Font),
                         [](const D& d) { return !d.UseDefaultFonts(); }),
      rtl::PublishedObject<D>("Footer", "TQVFooter", &D::Footer),
      rtl::PublishedObject<D>("Glyph", "TPicture", &D::Glyph),
      rtl::PublishedObject<D>("Header", "TQVHeader", &D::Header),
      IntWithDefault<D>("HelpContext", "Integer", &D::HelpContext, &D::SetHelpContext, 0),
      TextWithDefault<D>("HelpKeyword", &D::HelpKeyword, &D::SetHelpKeyword),
      rtl::PublishedObject<D>("HelpLink", "TQVHelpLink", &D::HelpLink),
      EnumWithDefault<D>("HelpType", "THelpType", kHelpTypeNames, &D::HelpType, &D::SetHelpType,
                         ui::HelpType::htContext),
      rtl::PublishedObject<D>("Icon", "TIcon", &D::Icon),
      rtl::PublishedObject<D>("Instruction", "TQVInstruction", &D::Instruction),
      rtl::PublishedObject<D>("Location", "TQVLocation", &D::Location),
      EnumWithDefault<D>("MainIcon", "TTaskDialogIcon", kTaskDialogIconNames, &D::MainIcon,
                         &D::SetMainIcon, tdiNone),
      IntWithDefault<D>("MaxContentHeight", "Integer", &D::MaxContentHeight,
                        &D::SetMaxContentHeight, 0),
      IntWithDefault<D>("MaxLines", "Integer", &D::MaxLines, &D::SetMaxLines, 0),
      EnumWithDefault<D>("Position", "TDialogPosition", kDialogPositionNames, &D::Position,
                         &D::SetPosition, dpScreenCenter),
      rtl::PublishedObject<D>("Progress", "TQVProgress", &D::Progress),
      rtl::PublishedObject<D>("RadioButton", "TQVRadioButton", &D::RadioButton),
      rtl::StoredWhen<D>(
          rtl::PublishedObject<D>("RadioButtons", "TQVRadioButtons", &D::RadioButtons),
          &HasItems<&D::RadioButtons>),
      rtl::PublishedObject<D>("Sheet", "TQVSheetOptions", &D::Sheet),
      BoolWithDefault<D>("ShowHint", &D::ShowHint, &D::SetShowHint, false),
      rtl::PublishedObject<D>("Timer", "TQVTimer", &D::Timer),
      TextWithDefault<D>("Title", &D::Title, &D::SetTitle),
      BoolWithDefault<D>("UseDefaultFonts", &D::UseDefaultFonts, &D::SetUseDefaultFonts, true),
      BoolWithDefault<D>("UseOldStyleSetting", &D::UseOldStyleSetting, &D::SetUseOldStyleSetting,
                         true),
      rtl::PublishedObject<D>("Verification", "TQVVerification", &D::Verification),
      IntWithDefault<D>("Width", "Integer", &D::Width, &D::SetWidth, 0),
      rtl::PublishedEvent("OnCreated"),
      rtl::PublishedEvent("OnDestroyed"),
      rtl::PublishedEvent("OnDialogConstructed"),
      rtl::PublishedEvent("OnDialogShow"),
      rtl::PublishedEvent("OnDialogClose", "TDialogCloseEvent"),
      rtl::PublishedEvent("OnCleanUpDialog"),
      rtl::PublishedEvent("OnDialogClick", "TDialogClickEvent"),
      rtl::PublishedEvent("OnControlClick", "TControlClickEvent"),
      rtl::PublishedEvent("OnGetControlClass", "TGetControlClassEvent"),
      rtl::PublishedEvent("OnInitControl", "TInitControlEvent"),
      rtl::PublishedEvent("OnGetMoreFileName", "TGetMoreFileNameEvent"),
      rtl::PublishedEvent("OnGetMoreStream", "TGetMoreStreamEvent"),
      rtl::PublishedEvent("OnDialogExpand"),
      rtl::PublishedEvent("OnDialogCollapse"),
      rtl::PublishedEvent("OnGetVerificationResult", "TGetVerificationResult"),
      rtl::PublishedEvent("OnGetRadioButtonChecked", "TGetRadioButtonChecked"),
      rtl::PublishedEvent("OnHelpButtonClick", "THelpButtonClickEvent"),
      rtl::PublishedEvent("OnHelpLinkClick", "THelpLinkClickEvent"),
      rtl::PublishedEvent("OnProgress", "TProgressEvent"),
      rtl::PublishedEvent("OnUpdateProgressBar", "TUpdateProgressBarEvent"),
      rtl::PublishedEvent("OnUpdateProgressBarState", "TUpdateProgressBarStateEvent"),
      rtl::PublishedEvent("OnTimer", "TTimerEvent"),
      rtl::PublishedEvent("OnKeyPress", "TKeyEvent"),
      rtl::PublishedEvent("OnVerificationClick", "TVerificationClickEvent"),
  };
}

}  // namespace

// Defined out of line so that, under ABIs which place a class's vtable and type information with
// its first such virtual function, this source alone holds them.
QVNoHelpFileException::~QVNoHelpFileException() = default;
EDialogSheet::~EDialogSheet() = default;

QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomDialog, ui::Component)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVDialog, TQVCustomDialog, PublishedDialogSettings())
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomTaskDialogForm, ui::Form)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVTaskDialogForm, TQVCustomTaskDialogForm)

bool UseOldDialogStyle = false;
bool AlwaysUseDefaultFonts = false;
TQVDialogClass QVDialogClass = &TQVDialog::StaticClass();

// The spacings are scaled here, once: a resolution set later does not change them.
TQVCustomDialog::TQVCustomDialog(ui::Component* AOwner)
    : ui::Component(AOwner),
      FRightMargin(AFFS(10)),
      FVertMargin(AFFS(8)),
      FVertSpacing(AFFS(4)),
      FHorzSpacing(AFFS(8)),
      FButtonSpacing(AFFS(4)),
      FButtonBarHeight(AFFS(41)) {
  // The font is filled before its change handler is set, so this assignment does not reach
  // DialogFontChanged while the option objects are still null. It also has to precede the expando
  // and the help link, which are given this font below.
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
  // Comes last because the option objects it connects must exist by then; what their construction
  // sets is not reported as a change. A new option object has to be made above this line.
  WireChangeHandlers();
}

// The window goes first: its destruction runs the clean-up, which still needs the options.
TQVCustomDialog::~TQVCustomDialog() {
  Destroying();
  // Freed by a handler of its own window's close (a close callback releasing the dialog): the
  // window is still inside its closing, so it leaves the dialog now and goes once that is done.
  if (auto* window = dynamic_cast<TQVTaskDialogForm*>(FForm.get()); window != nullptr && FClosing) {
    // The window outlives the dialog here, so its link to the dialog and these handlers, which
    // lead to the dialog's methods, are cut while the dialog still exists. A show, close query,
    // key or click that arrived before the window goes would otherwise call into a freed object.
    window->SetDialog(nullptr);
    window->OnShow = nullptr;
    window->OnCloseQuery = nullptr;
    window->OnKeyUp = nullptr;
    window->OnClientClick = nullptr;
    window->Release();
  } else {
    // Deleting null does nothing, so no test for a window is needed. The window's destructor calls
    // back into this dialog for the clean-up. The dialog is in its own destructor by then, so
    // virtual calls end at this class and a descendant's override does not run.
    delete FForm.get();
  }
  // The handler captures this. Once it is removed, no font change while the members are destroyed
  // can call DialogFontChanged on a half-destroyed dialog.
  FFont.SetOnChange(nullptr);
}

void TQVCustomDialog::EnableButton(int AValue, bool AEnabled) {
  // The value picks the list: 101 is looked up among the custom buttons, 2 among the common ones,
  // whose tag is their modal result. The two ranges must stay apart, or a button would be looked
  // for in the wrong list.
  ui::Control* control = dialogs_internal::ControlWithTag(
      AValue >= kFirstCustomButtonValue ? FCreatedCustomButtons : FCreatedButtonBarButtons, AValue);
  if (control != nullptr) control->SetEnabled(AEnabled);
}

void TQVCustomDialog::Assign(const ui::Persistent& Source) {
  // Tests for TQVDialog, not for this class: a source derived from TQVCustomDialog by another line
  // takes the inherited path, like any foreign object.
  const auto* source = dynamic_cast<const TQVDialog*>(&Source);
  if (source == nullptr) return ui::Component::Assign(Source);
  // Holds FAssigning true for the rest of the function. As a local object it clears the flag on
  // the way out even when one of the setters below throws.
  struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
  } assigning(FAssigning);
  OnGetControlClass = source->OnGetControlClass;
  OnGetMoreFileName = source->OnGetMoreFileName;
  OnInitControl = source->OnInitControl;
  OnGetMoreStream = source->OnGetMoreStream;
  OnHelpLinkClick = source->OnHelpLinkClick;
  OnControlClick = source->OnControlClick;
  OnDialogExpand = source->OnDialogExpand;
  OnDialogCollapse = source->OnDialogCollapse;
  OnGetVerificationResult = source->OnGetVerificationResult;
  OnDialogClose = source->OnDialogClose;
  OnDialogClick = source->OnDialogClick;
  OnCleanUpDialog = source->OnCleanUpDialog;
  OnDestroyed = source->OnDestroyed;
  OnCreated = source->OnCreated;
  // Plain values go straight to their fields. Where a setter does more, such as colouring the
  // background or laying out a running dialog for new content, the setter is called instead.
  FActiveControlType = source->FActiveControlType;
  FBiDiMode = source->FBiDiMode;
  SetColor(source->FColor);
  FFont.Assign(source->FFont);
  FEmulateMessageDlg = source->FEmulateMessageDlg;
  SetContent(source->FContent);
  SetGlyph(source->FGlyph);
  // The owned object takes the source's values and stays where it is, so its change handler and
  // any reference a caller got from CustomButtons() remain valid; replacing the pointer would
  // break both. The source is read through its fields because it is const and the accessor is not.
  FCustomButtons->Assign(*source->FCustomButtons);
  FButtonBar->Assign(*source->FButtonBar);
  FRadioButtons->Assign(*source->FRadioButtons);
  FExpando->Assign(*source->FExpando);
  SetVerification(*source->FVerification);
  SetFooter(*source->FFooter);
  SetHeader(*source->FHeader);
  SetHelpLink(*source->FHelpLink);
  FHelpKeyword = source->FHelpKeyword;
  FHelpType = source->FHelpType;
  FHelpContext = source->FHelpContext;
  FProgress->Assign(*source->FProgress);
  FInstruction->Assign(*source->FInstruction);
  FBorder->Assign(*source->FBorder);
  // A new set rebuilds the controls. The buttons, radio items, verification and progress settings
  // are already copied at this point, so the rebuilt controls are made from the source's values.
  SetDialogOptions(source->FDialogOptions);
  FDialogStyle = source->FDialogStyle;
  SetMainIcon(source->FMainIcon);
  SetTitle(source->FTitle);
  FUseDefaultFonts = source->FUseDefaultFonts;
  FLocation->Assign(*source->FLocation);
  FIcon.Assign(source->FIcon);
  FBorderStyle = source->FBorderStyle;
  FAllowCancel = source->FAllowCancel;
  FAllowMinimize = source->FAllowMinimize;
  FPosition = source->FPosition;
  SetWidth(source->FWidth);
  FTimer->Assign(*source->FTimer);
  FRadioButton->Assign(*source->FRadioButton);
  FButton->Assign(*source->FButton);
  FSheet->Assign(*source->FSheet);
}

}  // namespace qz
