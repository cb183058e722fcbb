/*
 * Builds and runs the page for a service's sign-in options: API key, client ID, secret, redirect
 * URL, scopes and token reset. Make creates the frame, ties it to the shell and the service, adds
 * one check box for each scope and then fills the controls. UpdateView carries values from the
 * component to the controls with FUpdating set, and the handlers carry them back, returning early
 * while that flag is up. The component holds the values, so each edit is written to it at once and
 * reported through OptionsModified. An API key replaces the other options: while there is one,
 * their controls are disabled and count as valid.
 */
#include "design/apiexplorer/QZ.Connection.AuthOptions.h"

#include <string>
#include <utility>
#include <vector>

#include "core/internal/scope_check_boxes.h"
#include "core/internal/url_parts.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/internal/page_controls_using.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/rtl/ascii_text.h"
#include "platform/ui/input_query.h"

namespace qz {
namespace {

// A 2-pixel bar under an edit, drawn in a plain colour whatever the host's style.
ui::Panel* MakeBar(ui::Component& owner, ui::WinControl* parent, const char* name, int top) {
  auto* bar = MakePanel(owner, parent, name);
  bar->SetHeight(2);
  TopAligned(bar, top, {32, 0, 32, 12});
  return bar;
}

}  // namespace

QZ_DEFINE_COMPONENT_CLASS(TQZAuthOptionstPage, ui::Frame)

TQZAuthOptionstPage::TQZAuthOptionstPage(ui::Component* owner) : ui::Frame(owner) { BuildForm(); }

TQZAuthOptionstPage::~TQZAuthOptionstPage() = default;

void TQZAuthOptionstPage::BuildForm() {
  SetName("QZAuthOptionstPage");
  SetFont(PageFont(12));
  ScrollBox = apiexplorer_internal::MakePageScrollBox(*this, this);
  // Layout is held back until the EnableAlign at the end, so that the rows are arranged once, with
  // all of them in place.
  ScrollBox->DisableAlign();
  int top = 0;
  // top only orders the rows and is no real position: the rows get 10, 20, 30 and so on, and
  // alignment stacks them by their heights. Calls must therefore follow the order on screen.
  auto row = [&top](ui::Control* control, ui::Margins margins) {
    TopAligned(control, top += 10, margins);
    return control;
  };
  constexpr ui::Margins kHeader{32, 0, 32, 4};

  HeaderLabel = MakeLabel(*this, ScrollBox, "HeaderLabel", "Service options", 27);
  row(HeaderLabel, {32, 16, 32, 16});
  Label1 = MakeLabel(*this, ScrollBox, "Label1", "API Key", 16);
  row(Label1, {32, 0, 32, 8});
  Panel2 = MakePanel(*this, ScrollBox, "Panel2");
  Panel2->SetHeight(20);
  row(Panel2, {32, 0, 32, 16});
  ApiKeyHeader = MakeLink(*this, Panel2, "ApiKeyHeader", "Use API Key");
  ApiKeyHeader->SetAlign(ui::Align::alLeft);
  ApiKeyHeader->OnClick = [this](ui::Object*) { ApiKeyHeaderClick(); };
  ApiKeyLabel = MakeLabel(*this, Panel2, "ApiKeyLabel", "ApiKeyLabel");
  // Controls aligned left are placed in the order of their left edges, so a large value puts the
  // label to the right of the link.
  ApiKeyLabel->SetLeft(1000);
  ApiKeyLabel->SetMargins({8, 0, 0, 0});
  ApiKeyLabel->SetAlignWithMargins(true);
  ApiKeyLabel->SetAlign(ui::Align::alLeft);

  // The pointers are passed by reference because the lambda fills in the page's own fields. Each
  // call adds three rows: header, edit and validation bar.
  auto edit_row = [&](ui::Label*& header, const char* header_name, const char* caption,
                      ui::Edit*& edit, const char* edit_name, ui::Panel*& bar,
                      const char* bar_name) {
    header = MakeLabel(*this, ScrollBox, header_name, caption);
    row(header, kHeader);
    edit = MakeControl<ui::Edit>(*this, ScrollBox, edit_name);
    row(edit, {32, 0, 32, 0});
    // The pointer is captured by value, after the edit exists, so the handler does not depend on
    // the parameter once this lambda has returned.
    edit->OnChange = [this, edit](ui::Object*) { EditChanged(edit); };
    bar = MakeBar(*this, ScrollBox, bar_name, top += 10);
  };
  edit_row(ClientIdHeader, "ClientIdHeader", "Client ID", ClientIdEdit, "ClientIdEdit",
           ClientIdPanel, "ClientIdPanel");
  edit_row(SecretHeader, "SecretHeader", "Secret", SecretEdit, "SecretEdit", SecretPanel,
           "SecretPanel");
  SecretEdit->SetPasswordChar(u'\u2022');
  edit_row(RedirectUrlHeader, "RedirectUrlHeader", "Redirect URL", RedirectUrlEdit,
           "RedirectUrlEdit", RedirectUrlPanel, "RedirectUrlPanel");

  ScopesHeader = MakeLabel(*this, ScrollBox, "ScopesHeader", "Scopes", 16);
  row(ScopesHeader, {32, 8, 32, 8});
  ScopesPanel = MakePanel(*this, ScrollBox, "ScopesPanel");
  // The panel is nearly empty here; it has to grow when InitScopeCheckBoxes adds the boxes.
  ScopesPanel->SetAutoSize(true);
  row(ScopesPanel, {32, 0, 32, 16});
  DefScopesPanel = MakePanel(*this, ScopesPanel, "DefScopesPanel");
  DefScopesPanel->SetHeight(32);
  // A position far below anything else, as the check boxes are added later and belong above this
  // panel.
  TopAligned(DefScopesPanel, 100000, {0, 0, 0, 0});
  DefScopesButton = MakeControl<ui::Button>(*this, DefScopesPanel, "DefScopesButton");
  DefScopesButton->SetCaption("Restore default scopes");
  DefScopesButton->SetBounds(0, 0, 152, 32);
  DefScopesButton->OnClick = [this](ui::Object*) { DefScopesButtonClick(); };

  ResetHeader = MakeLabel(*this, ScrollBox, "ResetHeader", "Reset token", 16);
  row(ResetHeader, {32, 0, 32, 8});
  Panel1 = MakePanel(*this, ScrollBox, "Panel1");
  Panel1->SetHeight(32);
  row(Panel1, {32, 0, 32, 0});
  ResetButton = MakeControl<ui::Button>(*this, Panel1, "ResetButton");
  ResetButton->SetCaption("Reset token");
  ResetButton->SetBounds(0, 0, 152, 32);
  ResetButton->OnClick = [this](ui::Object*) { ResetButtonClick(); };
  SpacerPanel = MakePanel(*this, ScrollBox, "SpacerPanel");
  SpacerPanel->SetHeight(8);
  row(SpacerPanel, {32, 0, 32, 0});
  ScrollBox->EnableAlign();
}

std::unique_ptr<TQZShellPage> TQZAuthOptionstPage::Make(TQZShellFrame& shell,
                                                        TQZServiceItem& service) {
  // No owner is given, since the page takes the frame over through the unique_ptr.
  auto frame = std::make_unique<TQZAuthOptionstPage>(nullptr);
  // Moving the unique_ptr leaves the frame where it is, so this reference stays good after the
  // move below.
  TQZAuthOptionstPage& self = *frame;
  self.FShell = &shell;
  self.FService = &service;
  auto page = std::make_unique<TQZShellPage>(
      "Options", std::move(frame), nullptr, [&self](TQZServiceItem&) { delete self.FPage; },
      [](bool) { return TQZAuthState::asHidden; });
  // A plain pointer without ownership; the caller gets the page.
  self.FPage = page.get();
  self.FTheming =
      TQZIdeTheming::ThemeComponent(self, [&self](TQZIdeTheming& t) { self.IdeThemeChanged(t); });
  // The boxes must exist before UpdateView, which ticks those it finds on the panel.
  self.InitScopeCheckBoxes();
  self.UpdateView();
  return page;
}

void TQZAuthOptionstPage::InitScopeCheckBoxes() {
  ScopesPanel->DisableAlign();
  // Each box carries in its Tag the index of its scope in the type's scope list; UpdateView and
  // ScopeCheckBoxClick both depend on that.
  const std::vector<ui::CheckBox*> boxes =
      core_internal::AddScopeCheckBoxes(*this, *ScopesPanel, FService->TypeInfo().Scopes());
  for (ui::CheckBox* box : boxes)
    box->OnClick = [this, box](ui::Object*) { ScopeCheckBoxClick(*box); };
  // With the last box at 48 the panel goes to 49, which is enough to sort it after that box;
  // without boxes it goes to 0.
  DefScopesPanel->SetTop(boxes.empty() ? 0 : boxes.back()->Top() + 1);  // below all of them
  ScopesPanel->EnableAlign();
  ScopesPanel->AdjustSize();
}

void TQZAuthOptionstPage::UpdateView() {
  FUpdating = true;
  // Lowers the flag on every way out, also when a setter throws; a flag left up would make the
  // page ignore all later edits. It sets false, not the earlier value, so UpdateView must not run
  // inside itself.
  struct Done {
    bool& updating;
    ~Done() { updating = false; }
  } done{FUpdating};

  TQZRestService& comp = FService->Component();
  // The second colour is for dark themes; until a theme is known the light one is used.
  ApiKeyHeader->GetFont().SetColor(
      TQZShellFrame::LINK_COLORS[FTheming != nullptr && FTheming->IsDarkTheme() ? 1 : 0]);
  const bool has_key = !comp.GetApiKey().empty();
  ApiKeyHeader->SetCaption(has_key ? "API Key:" : "Use API Key...");
  // The label gets a fixed mask, so the key itself does not appear on the page.
  ApiKeyLabel->SetCaption(has_key ? kMaskedApiKey : "");
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           ClientIdEdit, SecretEdit, RedirectUrlEdit, DefScopesButton, ResetButton})
    c->SetEnabled(!has_key);

  // Setting a text can fire OnChange, and EditChanged would write the value back and report a
  // change if FUpdating were not set.
  ClientIdEdit->SetText(comp.GetClientId());
  SecretEdit->SetText(comp.GetSecret());
  RedirectUrlEdit->SetText(comp.GetRedirectUrl());
  const auto scopes = FService->TypeInfo().Scopes();
  for (int i = 0; i < ScopesPanel->ControlCount(); ++i) {
    // The panel also holds DefScopesPanel, which is no check box and has to be skipped.
    auto* box = dynamic_cast<ui::CheckBox*>(ScopesPanel->Controls(i));
    if (box == nullptr) continue;
    box->SetEnabled(!has_key);
    box->SetChecked(core_internal::IsScopeChosen(
        comp.Scopes(), scopes[static_cast<std::size_t>(box->Tag())].scope));
  }
  UpdateValidation();
}

void TQZAuthOptionstPage::UpdateValidation() {
  const bool has_key = !FService->Component().GetApiKey().empty();
  const std::pair<ui::Edit*, ui::Panel*> rows[] = {{ClientIdEdit, ClientIdPanel},
                                                   {SecretEdit, SecretPanel},
                                                   {RedirectUrlEdit, RedirectUrlPanel}};
  // A redirect URL that the sign-in would refuse is as red as an empty one, and says why.
  const std::string refusal = core_internal::LoopbackPortRefusal(RedirectUrlEdit->Text());
  // The hint carries the reason for a refusal and is switched off with it, so an accepted URL
  // leaves no old text behind.
  RedirectUrlEdit->SetHint(refusal);
  RedirectUrlEdit->SetShowHint(!refusal.empty());
  // Without a key, and with a client ID and an accepted URL but no secret, only SecretPanel turns
  // red. With a key no bar does, whatever the edits contain.
  for (const auto& [edit, bar] : rows) {
    const bool valid =
        has_key || (!edit->Text().empty() && (edit != RedirectUrlEdit || refusal.empty()));
    // A valid bar takes its parent's colour and so disappears. Red is set after this call, as an
    // own colour has to override the inherited one.
    bar->SetParentColor(valid);
    if (!valid) bar->SetColor(ui::clRed);
  }
}

void TQZAuthOptionstPage::ApiKeyHeaderClick() {
  // The dialog starts from the present key and returns the new one in the same string; on cancel
  // nothing is written.
  std::string key = FService->Component().GetApiKey();
  if (!ui::MaskedInputQuery("API Key", "Please specify API Key", key)) return;
  FService->Component().SetApiKey(key);
  // Setting or emptying the key switches the whole page between its two states, so every control
  // is refreshed and not just the bars.
  UpdateView();
  UpdateValidation();
  Modified();
}

void TQZAuthOptionstPage::EditChanged(ui::Edit* edit) {
  if (FUpdating) return;
  TQZRestService& comp = FService->Component();
  if (edit == ClientIdEdit) comp.SetClientId(edit->Text());
  if (edit == SecretEdit) comp.SetSecret(edit->Text());
  // A text the component refuses leaves it without a redirect URL, as an empty text does, and
  // the bar says why. Keeping the last URL it took would sign in with one typed on the way
  // ("http://127.0.0.1:9999" on the way to ":99999"), which the page no longer shows.
  if (edit == RedirectUrlEdit) {
    const bool refused = !core_internal::LoopbackPortRefusal(edit->Text()).empty();
    comp.SetRedirectUrl(refused ? std::string() : edit->Text());
  }
  // Only the bars are refreshed. UpdateView would reload the edits from the component, and a
  // refused redirect URL, stored there as an empty text, would vanish while it is being typed.
  UpdateValidation();
  Modified();
}

void TQZAuthOptionstPage::ScopeCheckBoxClick(ui::CheckBox& box) {
  if (FUpdating) return;
  TQZRestService& comp = FService->Component();
  const std::string& scope =
      FService->TypeInfo().Scopes()[static_cast<std::size_t>(box.Tag())].scope;
  // The list is changed as a copy and handed back whole, so the component sees one complete new
  // list.
  std::vector<std::string> scopes = comp.Scopes();
  // Checked first so that ticking a scope that is already listed does not add it twice.
  const bool present = core_internal::IsScopeChosen(scopes, scope);
  if (box.Checked() && !present) {
    scopes.push_back(scope);
  } else if (!box.Checked() && present) {
    // Compares without regard to case and removes every match, so no other spelling of the scope
    // stays behind.
    std::erase_if(scopes, [&](const std::string& s) { return rtl::SameText(s, scope); });
  }
  comp.SetScopes(std::move(scopes));
  // Every click counts, also one that finds the list as the box now shows it (changed elsewhere
  // since the page was filled): the options are saved, or the designer told, as shown.
  Modified();
}

void TQZAuthOptionstPage::DefScopesButtonClick() {
  if (FUpdating) return;
  FService->Component().SetDefaultScopes();
  FService->OptionsModified();
  // Ticks the boxes afresh from the component; FUpdating keeps their click handlers from writing
  // the list again.
  UpdateView();
}

void TQZAuthOptionstPage::ResetButtonClick() {
  FService->Component().ResetToken();
  // No control shows the token, so the texts and boxes need no reload.
  UpdateValidation();
  Modified();
}

void TQZAuthOptionstPage::Modified() {
  if (!FUpdating) FService->OptionsModified();
}

void TQZAuthOptionstPage::IdeThemeChanged(TQZIdeTheming& t) {
  FTheming = &t;
  // UpdateView colours the link as well, but a theme change does not call it, so the colour is set
  // here at once. The stored pointer serves the later refreshes.
  ApiKeyHeader->GetFont().SetColor(TQZShellFrame::LINK_COLORS[t.IsDarkTheme() ? 1 : 0]);
}

bool TQZAuthOptionstPage::DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) {
  // The frame has the first say; only a wheel turn it leaves alone scrolls the box, whose answer
  // tells the caller whether anything handled it.
  if (ui::Frame::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
  return ScrollBox->DoMouseWheel(shift, wheel_delta, mouse_pos);
}

}  // namespace qz
