#include "design/apiexplorer/QZ.Connection.Shell.h"

#include <algorithm>
#include <utility>

#include "core/QZ.Connection.VclAuth.h"     // selects the embedded-browser sign-in
#include "core/QZ.Connection.VclSysAuth.h"  // selects the system-browser sign-in
#include "design/apiexplorer/QZ.Connection.OperationList.h"
#include "design/apiexplorer/QZ.Connection.ServiceList.h"
#include "design/apiexplorer/internal/service_options.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"

namespace qz {
namespace {

constexpr int kNavSlots = 4;
constexpr ui::Color kTopPanelColor = 0x00D3D3D3;
// The top panel's row: the back button's height.
constexpr int kTopRowHeight = 42;

// The authentication corner: 138 pixels hold the link in the designed font; a wider font widens
// it.
int AuthCornerWidth(const ui::Label& link) {
  ui::Canvas& measure = ui::Screen::MeasureCanvas();
  measure.SetFont(link.GetFont());
  return std::max(138, measure.TextWidth(link.Caption()) + 2);
}

ui::Font ShellFont() {
  ui::Font font;
  font.SetName("Segoe UI");
  font.SetHeight(-12);
  return font;
}

// The back arrow of the tool bar, drawn in `color`.
void PaintBackArrow(ui::Canvas& canvas, ui::Color color) {
  canvas.GetBrush().color = ui::clFuchsia;
  canvas.FillRect({0, 0, 24, 24});
  canvas.GetPen().color = color;
  canvas.GetPen().width = 2;
  canvas.MoveTo(5, 12);
  canvas.LineTo(19, 12);
  canvas.MoveTo(5, 12);
  canvas.LineTo(11, 6);
  canvas.MoveTo(5, 12);
  canvas.LineTo(11, 18);
}

void RegisterBackArrows() {
  static const bool registered = [] {
    ui::RegisterImageResource("QZ_EXPLORER_BACK_LIGHT", 24, 24,
                              [](ui::Canvas& c) { PaintBackArrow(c, 0x00404040); });
    ui::RegisterImageResource("QZ_EXPLORER_BACK_DARK", 24, 24,
                              [](ui::Canvas& c) { PaintBackArrow(c, 0x00E0E0E0); });
    return true;
  }();
  (void)registered;
}

template <class T>
T* NewControl(ui::Component& owner, ui::WinControl* parent, const char* name) {
  T* control = ui::NewOwned<T>(owner);
  control->SetName(name);
  if (parent != nullptr) control->SetParent(parent);
  return control;
}

}  // namespace

// --- TQZServiceItem -------------------------------------------------------------------------

TQZServiceItem::TQZServiceItem(TQZShellFrame& shell, const rtl::ClassInfo& svc_class,
                               const THive& hive)
    : FShell(shell), FSvcClass(svc_class), FComponent(nullptr), FOwnComp(true) {
  std::unique_ptr<rtl::Component> created(svc_class.Create(nullptr));
  FComponent = dynamic_cast<TQZRestService*>(created.get());
  if (FComponent == nullptr) {
    throw rtl::InvalidCast();
  }
  try {
    InitParams(&hive);
  } catch (...) {
    FComponent = nullptr;  // `created` frees it
    throw;
  }
  created.release();
}

TQZServiceItem::TQZServiceItem(TQZShellFrame& shell, TQZRestService& component)
    : FShell(shell), FSvcClass(component.GetClass()), FComponent(&component), FOwnComp(false) {
  shell.FreeNotification(&component);
  InitParams(nullptr);
}

TQZServiceItem::~TQZServiceItem() {
  if (FOwnComp) {
    delete FComponent;
  } else if (FComponent != nullptr) {
    FShell.RemoveFreeNotification(FComponent);
  }
}

void TQZServiceItem::InitParams(const THive* hive) {
  FTypeInfo = &FComponent->ServiceType();
  FDescription = TQZShellFrame::FormatDescription(FTypeInfo->Description());
  if (FOwnComp) {
    FName = std::string(FSvcClass.Name());
  } else {
    FName =
        FComponent->Name().empty() ? "<" + std::string(FSvcClass.Name()) + ">" : FComponent->Name();
  }
  if (hive != nullptr) {
    LoadOptions(*hive);
    LoadToken(*hive);
  }
}

bool TQZServiceItem::IsConfigured() const {
  if (!FComponent->GetApiKey().empty()) return true;
  return !FComponent->GetClientId().empty() && !FComponent->GetSecret().empty() &&
         !FComponent->GetRedirectUrl().empty();
}

void TQZServiceItem::OptionsModified() {
  if (!FLoading) SaveOptions();
}

void TQZServiceItem::SaveOptions() {
  if (!FOwnComp) {
    apiexplorer_internal::NotifyDesigner(*FComponent);
    return;
  }
  apiexplorer_internal::SaveServiceOptions(RegistryKey(FSvcClass.Name()), *FComponent);
}

void TQZServiceItem::LoadOptions() {
  if (FOwnComp) LoadOptions(apiexplorer_internal::LoadCurrentUser());
}

void TQZServiceItem::LoadOptions(const THive& hive) {
  LoadFrom(hive, &apiexplorer_internal::LoadServiceOptions);
}

void TQZServiceItem::SaveToken() {
  if (FOwnComp) apiexplorer_internal::SaveServiceToken(RegistryKey(FSvcClass.Name()), *FComponent);
}

void TQZServiceItem::LoadToken() {
  if (FOwnComp) LoadToken(apiexplorer_internal::LoadCurrentUser());
}

void TQZServiceItem::LoadToken(const THive& hive) {
  LoadFrom(hive, &apiexplorer_internal::LoadServiceToken);
}

void TQZServiceItem::LoadFrom(const THive& hive, TLoader load) {
  if (!FOwnComp) return;
  FLoading = true;  // the component's setters report changes that are no user's edits
  struct Done {
    bool& loading;
    ~Done() { loading = false; }
  } done{FLoading};
  load(hive, RegistryKey(FSvcClass.Name()), *FComponent);
}

std::string TQZServiceItem::RegistryKey(std::string_view class_name) {
  return "SOFTWARE\\PXT Softworks\\QZ-Works 2020\\RelaySuite\\APIExplorer\\" +
         std::string(class_name);
}

// --- TQZShellPage ---------------------------------------------------------------------------

QZ_DEFINE_CLASS(TQZShellPage, rtl::Component)

TQZShellPage::TQZShellPage(std::string caption, std::unique_ptr<ui::WinControl> frame,
                           TServiceProc added, TServiceProc removed, TAuthProc auth_proc)
    : FCaption(std::move(caption)),
      FFrame(frame.release()),
      FSvcAdded(std::move(added)),
      FSvcRemoved(std::move(removed)),
      FAuthProc(std::move(auth_proc)) {
  if (FFrame != nullptr) FFrame->FreeNotification(this);
}

TQZShellPage::~TQZShellPage() {
  if (FShell != nullptr) FShell->PageRemoved(*this);
  if (FFrame != nullptr) {
    ui::WinControl* frame = std::exchange(FFrame, nullptr);
    frame->RemoveFreeNotification(this);
    delete frame;
  }
}

void TQZShellPage::ServiceAdded(TQZServiceItem& service) {
  // A copy: the procedure may free this page, and with it the stored one.
  if (TServiceProc proc = FSvcAdded) proc(service);
}

void TQZShellPage::ServiceRemoved(TQZServiceItem& service) {
  if (TServiceProc proc = FSvcRemoved) proc(service);
}

TQZAuthState TQZShellPage::AuthState(bool open) {
  if (TAuthProc proc = FAuthProc) return proc(open);
  return TQZAuthState::asHidden;
}

void TQZShellPage::Notification(rtl::Component* component, rtl::Operation operation) {
  rtl::Component::Notification(component, operation);
  if (operation == rtl::Operation::opRemove && component == FFrame) {
    FFrame = nullptr;
    FCaption.clear();
    FSvcAdded = nullptr;
    FSvcRemoved = nullptr;
    FAuthProc = nullptr;
  }
}

// --- TQZShellFrame --------------------------------------------------------------------------

QZ_DEFINE_CLASS(TQZServiceItem, rtl::Object)
QZ_DEFINE_CLASS(TQZShellFrame, ui::Frame)

TQZShellFrame::TQZShellFrame(rtl::Component* owner) : ui::Frame(owner) {
  BuildForm();
  InitServiceList();
  UpdateNavBar(*FTheming);
  NavigateAsync(TQZServiceListPage::Make(*this));
}

TQZShellFrame::~TQZShellFrame() {
  // Tokens are saved before the pages go; a failing store must not stop the teardown.
  try {
    SaveTokens();
  } catch (const std::exception&) {
    ui::Application::HandleException(std::current_exception());
  }
  ClearPages();
  if (FNavTo != nullptr) delete std::exchange(FNavTo, nullptr);
  FServices.clear();
}

void TQZShellFrame::BuildForm() {
  RegisterBackArrows();
  SetFont(ShellFont());
  SetBounds(0, 0, 900, 600);
  SetConstraints(kMinimumSize);
  BuildTopPanel();
  BuildToolBar();
  BuildNavPanel();
  BuildAuthCorner();
  BuildNavLabels();

  PagePanel = NewControl<ui::Panel>(*this, this, "PagePanel");
  PagePanel->SetBevelOuter(ui::BevelStyle::bvNone);
  PagePanel->SetParentColor(true);
  PagePanel->SetAlign(ui::Align::alClient);

  FTheming = TQZIdeTheming::ThemeComponent(*this, [this](TQZIdeTheming& t) { IdeThemeChanged(t); });
}

void TQZShellFrame::BuildTopPanel() {
  TopPanel = NewControl<ui::Panel>(*this, this, "TopPanel");
  TopPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  TopPanel->SetHeight(kTopRowHeight);
  TopPanel->SetAlign(ui::Align::alTop);
  TopPanel->SetAlignWithMargins(true);
  TopPanel->SetMargins({20, 12, 26, 12});
  TopPanel->SetColor(kTopPanelColor);
}

void TQZShellFrame::BuildToolBar() {
  ToolImages = ui::NewOwned<ui::ImageList>(*this, 24, 24);
  ToolImages->SetName("ToolImages");
  for (const char* name : {"QZ_EXPLORER_BACK_LIGHT", "QZ_EXPLORER_BACK_DARK"}) {
    ui::Bitmap image;
    image.LoadFromResourceName(name);
    image.SetTransparent(true);
    image.SetTransparentColor(ui::clFuchsia);
    ToolImages->Add(image);
  }

  LeftToolBar = NewControl<ui::ToolBar>(*this, TopPanel, "LeftToolBar");
  LeftToolBar->SetParentColor(true);
  LeftToolBar->SetImages(ToolImages);
  LeftToolBar->SetButtonSize(42, 42);
  LeftToolBar->SetBounds(0, 0, 50, 42);
  LeftToolBar->SetAlign(ui::Align::alLeft);
  BackButton = NewControl<ui::ToolButton>(*this, LeftToolBar, "BackButton");
  BackButton->SetImageIndex(0);
  BackButton->SetTabStop(true);
  BackButton->OnClick = [this](ui::Object* sender) { BackButtonClick(sender); };
  LeftSeparator = NewControl<ui::ToolButton>(*this, LeftToolBar, "LeftSeparator");
  LeftSeparator->SetButtonStyle(ui::ToolButtonStyle::tbsSeparator);
}

void TQZShellFrame::BuildNavPanel() {
  NavPanel = NewControl<ui::Panel>(*this, TopPanel, "NavPanel");
  NavPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  NavPanel->SetParentColor(true);
  NavPanel->SetAlign(ui::Align::alClient);
  NavPanel->SetAlignWithMargins(true);
  NavPanel->SetMargins({32, 0, 0, 0});
}

void TQZShellFrame::BuildAuthCorner() {
  AuthPanel = NewControl<ui::Panel>(*this, TopPanel, "AuthPanel");
  AuthPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  AuthPanel->SetParentColor(true);
  AuthPanel->SetBounds(0, 0, 138, 42);
  AuthPanel->SetAlign(ui::Align::alRight);
  AuthOptionsLabel = NewControl<ui::Label>(*this, AuthPanel, "AuthOptionsLabel");
  AuthOptionsLabel->SetCaption("Authentication options");
  AuthOptionsLabel->GetFont().SetStyle(ui::fsUnderline);
  AuthOptionsLabel->SetCursor(ui::crHandPoint);
  AuthOptionsLabel->SetAlignment(ui::Alignment::taRightJustify);
  AuthOptionsLabel->SetAlign(ui::Align::alTop);
  AuthOptionsLabel->SetTabStop(true);
  AuthOptionsLabel->OnClick = [this](ui::Object* sender) { AuthOptionsLabelClick(sender); };
  AuthStatusLabel = NewControl<ui::Label>(*this, AuthPanel, "AuthStatusLabel");
  AuthStatusLabel->SetCaption("Configured");
  AuthStatusLabel->SetAlignment(ui::Alignment::taRightJustify);
  AuthStatusLabel->SetTop(20);
  AuthStatusLabel->SetAlign(ui::Align::alTop);
  AuthPanel->SetWidth(AuthCornerWidth(*AuthOptionsLabel));
}

void TQZShellFrame::BuildNavLabels() {
  const char* names[] = {"NavOne",   "NavTwoSep",  "NavTwo", "NavThreeSep",
                         "NavThree", "NavFourSep", "NavFour"};
  ui::Label* labels[7];
  for (int i = 0; i < 7; ++i) {
    labels[i] = NewControl<ui::Label>(*this, NavPanel, names[i]);
    labels[i]->SetAlign(ui::Align::alLeft);
    labels[i]->SetAlignWithMargins(true);
    labels[i]->Hide();
    if (i % 2 == 1) {
      labels[i]->SetCaption(">");
      labels[i]->GetFont().SetColor(ui::clGrayText);
      labels[i]->SetMargins({8, 12, 8, 12});
    } else {
      labels[i]->SetMargins({0, 12, 0, 12});
      labels[i]->OnClick = [this](ui::Object* sender) { NavLabelClick(sender); };
    }
  }
  NavOne = labels[0];
  NavTwoSep = labels[1];
  NavTwo = labels[2];
  NavThreeSep = labels[3];
  NavThree = labels[4];
  NavFourSep = labels[5];
  NavFour = labels[6];
}

void TQZShellFrame::InitServiceList() {
  // One read of the registry serves every item.
  const TQZServiceItem::THive hive = apiexplorer_internal::LoadCurrentUser();
  for (const TQZTypeInfo::TServiceClass& service : TQZTypeInfo::ServiceClasses()) {
    if (service.component_class == nullptr) continue;  // a type without component class
    FServices.push_back(std::make_unique<TQZServiceItem>(*this, *service.component_class, hive));
  }
}

std::string TQZShellFrame::FormatDescription(std::string_view s) {
  std::string out(s);
  if (!out.empty() && out.back() != '.') out += '.';
  return out;
}

ui::Color TQZShellFrame::LinkColor() const { return LINK_COLORS[FTheming->IsDarkTheme() ? 1 : 0]; }
ui::Color TQZShellFrame::GrayColor() const { return GRAY_COLORS[FTheming->IsDarkTheme() ? 1 : 0]; }

// --- Navigation -----------------------------------------------------------------------------

bool TQZShellFrame::OnStack(const TQZShellPage* page) const {
  return std::find(FNavStack.begin(), FNavStack.end(), page) != FNavStack.end();
}

void TQZShellFrame::SetNavTarget(TQZShellPage* page) {
  TQZShellPage* replaced = std::exchange(FNavTo, page);
  // A replaced target that never reached the stack belongs to nobody else.
  if (replaced != nullptr && replaced != page && !OnStack(replaced)) delete replaced;
  PostNavTask();
}

void TQZShellFrame::NavigateAsync(std::unique_ptr<TQZShellPage> page) {
  if (page == nullptr) return;
  page->FShell = this;  // so that a page freed before it is shown clears the target
  SetNavTarget(page.release());
}

void TQZShellFrame::NavigateAsync(TQZShellPage& page) { SetNavTarget(&page); }

void TQZShellFrame::PostNavTask() {
  if (FNavPosted) return;  // the task already posted shows the latest target
  FNavPosted = true;
  ui::Application::PostTask([self = rtl::ComponentRef<TQZShellFrame>(this)] {
    if (TQZShellFrame* frame = self.get()) {
      frame->FNavPosted = false;
      frame->ExecNavTask();
    }
  });
}

void TQZShellFrame::ExecNavTask() {
  TQZShellPage* page = std::exchange(FNavTo, nullptr);
  if (page == nullptr) return;
  if (!OnStack(page)) {
    page->FShell = this;
    FNavStack.push_back(page);
  } else {
    while (FNavStack.back() != page) delete FNavStack.back();
  }
  UpdatePagesShowing();
  UpdateOptions(*FTheming, false);
}

void TQZShellFrame::UpdatePagesShowing() {
  if (!FNavStack.empty()) {
    if (ui::WinControl* top = FNavStack.back()->Frame()) {
      top->SetAlign(ui::Align::alClient);
      top->SetParent(PagePanel);
      top->Show();
      if (top->Showing() && top->CanFocus()) top->SetFocus();
    }
  }
  for (std::size_t i = 0; i + 1 < FNavStack.size(); ++i) {
    if (ui::WinControl* frame = FNavStack[i]->Frame()) frame->Hide();
  }
  UpdateNavBar(*FTheming);
}

void TQZShellFrame::Resize() {
  ui::Frame::Resize();
  if (PagePanel != nullptr) ArrangeTopPanel();
}

void TQZShellFrame::ArrangeTopPanel() {
  int crumbs = 0;  // the breadcrumb's width, labels and their margins
  for (int i = 0; i < NavPanel->ControlCount(); ++i) {
    const ui::Control& label = *NavPanel->Controls(i);
    if (label.Visible())
      crumbs += label.Width() + label.GetMargins().left + label.GetMargins().right;
  }
  const int corner = AuthCornerWidth(*AuthOptionsLabel);
  const int beside =
      TopPanel->Width() - LeftToolBar->Width() - NavPanel->GetMargins().left - corner;
  const bool below = AuthPanel->Visible() && crumbs > beside;
  TopPanel->DisableAlign();
  if (below) {
    AuthPanel->SetAlign(ui::Align::alBottom);
    AuthPanel->SetHeight(kTopRowHeight);
    TopPanel->SetHeight(2 * kTopRowHeight);
  } else {
    AuthPanel->SetAlign(ui::Align::alRight);
    AuthPanel->SetWidth(corner);
    TopPanel->SetHeight(kTopRowHeight);
  }
  TopPanel->EnableAlign();
}

void TQZShellFrame::UpdateNavBar(TQZIdeTheming& t) {
  ui::Label* labels[kNavSlots] = {NavOne, NavTwo, NavThree, NavFour};
  ui::Label* separators[kNavSlots] = {nullptr, NavTwoSep, NavThreeSep, NavFourSep};
  const int count = NavStackCount();
  const ui::Color gray = GRAY_COLORS[t.IsDarkTheme() ? 1 : 0];
  const ui::Color link = LINK_COLORS[t.IsDarkTheme() ? 1 : 0];
  NavPanel->DisableAlign();
  int right_end = 0;
  for (int i = 0; i < kNavSlots; ++i) {
    ui::Label* label = labels[i];
    ui::Label* separator = separators[i];
    if (i >= count) {
      label->Hide();
      if (separator != nullptr) separator->Hide();
      continue;
    }
    label->SetCaption(FNavStack[i]->Caption());
    const bool is_link = i < count - 1;  // the pages below the top
    label->GetFont().SetColor(is_link ? link : t.GetSystemColor(ui::clWindowText));
    label->SetCursor(is_link ? ui::crHandPoint : ui::crDefault);
    label->SetTabStop(is_link);
    if (separator != nullptr) {
      separator->GetFont().SetColor(gray);
      separator->SetLeft(right_end++);
      separator->Show();
    }
    label->SetLeft(right_end++);
    label->Show();
  }
  NavPanel->EnableAlign();
  BackButton->SetEnabled(count > 1);
  ArrangeTopPanel();
}

void TQZShellFrame::NavLabelClick(ui::Object* sender) {
  const ui::Object* labels[kNavSlots] = {NavOne, NavTwo, NavThree, NavFour};
  for (int i = 0; i < kNavSlots; ++i) {
    if (labels[i] == sender && i < NavStackCount()) {
      NavigateAsync(*FNavStack[i]);
      return;
    }
  }
}

void TQZShellFrame::BackButtonClick(ui::Object*) {
  if (!FNavStack.empty()) GoBackAsync();
}

bool TQZShellFrame::DialogKey(std::uint16_t key, ui::ShiftState shift) {
  const bool back = (key == ui::vkLeft && shift == ui::ssAlt) || (key == ui::vkBack && shift == 0);
  if (!back || NavStackCount() < 2) return ui::Frame::DialogKey(key, shift);
  GoBackAsync();
  return true;
}

void TQZShellFrame::GoBackAsync() {
  if (FNavStack.size() > 1) NavigateAsync(*FNavStack[FNavStack.size() - 2]);
}

std::vector<rtl::ComponentRef<TQZShellPage>> TQZShellFrame::StackSnapshot() const {
  std::vector<rtl::ComponentRef<TQZShellPage>> pages;
  for (auto it = FNavStack.rbegin(); it != FNavStack.rend(); ++it) pages.emplace_back(*it);
  return pages;
}

void TQZShellFrame::PopToServiceList() {
  while (!FNavStack.empty() &&
         dynamic_cast<TQZServiceListPage*>(FNavStack.back()->Frame()) == nullptr) {
    delete FNavStack.back();
  }
}

void TQZShellFrame::ShowServiceList() {
  PopToServiceList();
  if (FNavStack.empty()) NavigateAsync(TQZServiceListPage::Make(*this));
}

void TQZShellFrame::ExploreComponent(TQZRestService& comp) {
  TQZServiceItem* item = FindService(&comp);
  if (item == nullptr) {
    FServices.insert(FServices.begin(), std::make_unique<TQZServiceItem>(*this, comp));
    item = FServices.front().get();
  }
  for (const rtl::ComponentRef<TQZShellPage>& page : StackSnapshot()) {
    if (TQZShellPage* live = page.get()) live->ServiceAdded(*item);
  }
  PopToServiceList();
  if (FNavStack.empty()) {
    NavigateAsync(TQZServiceListPage::Make(*this));
    ExecNavTask();
  }
  NavigateAsync(TQZOperationListPage::Make(*this, *item));
}

void TQZShellFrame::PageRemoved(TQZShellPage& page) {
  std::erase(FNavStack, &page);
  if (FNavTo == &page) FNavTo = nullptr;
  page.FShell = nullptr;
  if (!IsDestroying()) UpdatePagesShowing();
}

void TQZShellFrame::ClearPages() {
  while (!FNavStack.empty()) delete FNavStack.back();
}

TQZServiceItem* TQZShellFrame::FindService(const rtl::Component* comp) const {
  for (const auto& item : FServices) {
    if (static_cast<const rtl::Component*>(&item->Component()) == comp) return item.get();
  }
  return nullptr;
}

// --- Status corner and theme ----------------------------------------------------------------

void TQZShellFrame::UpdateOptions(TQZIdeTheming& t, bool open) {
  const TQZAuthState state =
      FNavStack.empty() ? TQZAuthState::asHidden : FNavStack.back()->AuthState(open);
  AuthPanel->SetVisible(state != TQZAuthState::asHidden);
  ArrangeTopPanel();
  AuthOptionsLabel->GetFont().SetColor(LINK_COLORS[t.IsDarkTheme() ? 1 : 0]);
  if (state == TQZAuthState::asNotConfigured) {
    AuthStatusLabel->GetFont().SetColor(ui::clRed);
    AuthStatusLabel->SetCaption("Not configured");
  } else if (state == TQZAuthState::asConfigured) {
    AuthStatusLabel->GetFont().SetColor(GRAY_COLORS[t.IsDarkTheme() ? 1 : 0]);
    AuthStatusLabel->SetCaption("Configured");
  }
}

void TQZShellFrame::AuthOptionsLabelClick(ui::Object*) {
  if (!FNavStack.empty()) UpdateOptions(*FTheming, true);
}

void TQZShellFrame::ServiceOptionsAsync() {
  if (!FNavStack.empty()) FNavStack.back()->AuthState(true);
}

void TQZShellFrame::IdeThemeChanged(TQZIdeTheming& t) {
  FTheming = &t;
  SetColor(t.GetSystemColor(ui::clBtnFace));
  PagePanel->SetColor(t.GetSystemColor(ui::clBtnFace));
  // The bar's light gray is the light theme's; a dark theme gives it its own face colour.
  TopPanel->SetColor(t.IsDarkTheme() ? t.GetSystemColor(ui::clBtnFace) : kTopPanelColor);
  BackButton->SetImageIndex(t.IsDarkTheme() ? 1 : 0);
  UpdateNavBar(t);
  UpdateOptions(t, false);
}

// --- Tokens and removal ---------------------------------------------------------------------

void TQZShellFrame::SaveTokens() {
  for (const auto& item : FServices) {
    if (!item->Component().Token().empty()) item->SaveToken();
  }
}

void TQZShellFrame::Notification(rtl::Component* component, rtl::Operation operation) {
  ui::Frame::Notification(component, operation);
  if (operation != rtl::Operation::opRemove || IsDestroying()) return;
  auto it = std::find_if(FServices.begin(), FServices.end(), [component](const auto& item) {
    return static_cast<const rtl::Component*>(&item->Component()) == component;
  });
  if (it == FServices.end() || !(*it)->IsUserComp()) return;
  std::unique_ptr<TQZServiceItem> item = std::move(*it);
  FServices.erase(it);
  // The item's component is already going: the item must not unregister from it.
  item->FComponent = nullptr;
  for (const rtl::ComponentRef<TQZShellPage>& page : StackSnapshot()) {
    if (TQZShellPage* live = page.get()) live->ServiceRemoved(*item);
  }
  if (FNavTo != nullptr && !OnStack(FNavTo)) FNavTo->ServiceRemoved(*item);
}

}  // namespace qz
