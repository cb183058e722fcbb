/*
 * Builds the shell page that lists one service's operations and opens an execute page for the one
 * chosen. Make creates the frame, hands it to a new shell page and starts it. UpdateView rebuilds
 * the list from the service's type information, keeping the operations that match the filter.
 * FOperations owns the items while the list box gets raw pointers to them, and ItemTexts and
 * OpenItem cast the objects they receive back to TOperationItem.
 */
#include "design/apiexplorer/QZ.Connection.OperationList.h"

#include "design/apiexplorer/QZ.Connection.AuthOptions.h"
#include "design/apiexplorer/QZ.Connection.Execute.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"

namespace qz {

QZ_DEFINE_CLASS(TQZOperationListPage, apiexplorer_internal::ListPage)
QZ_DEFINE_CLASS(TQZOperationListPage::TOperationItem, rtl::Object)

std::unique_ptr<TQZShellPage> TQZOperationListPage::Make(TQZShellFrame& shell,
                                                         TQZServiceItem& service) {
  auto frame = std::make_unique<TQZOperationListPage>(shell, service);
  // Taken before the frame is moved into the page: the move passes on ownership but leaves the
  // object in place, so the callbacks and Start can still use it.
  TQZOperationListPage& self = *frame;
  auto page = std::make_unique<TQZShellPage>(
      service.Name(), std::move(frame), nullptr,
      // Any removal frees the page: the stack falls back to the service list.
      [&self](TQZServiceItem&) { delete self.Page(); },
      [&self](bool open) { return self.AuthProc(open); });
  self.Start(*page);
  return page;
}

TQZOperationListPage::TQZOperationListPage(TQZShellFrame& shell, TQZServiceItem& service)
    : apiexplorer_internal::ListPage(shell), FOpsCat(service.Name()), FService(&service) {
  SetName("OperationListPage");
  HeaderLabel->SetCaption(service.Name());
  InfoLabel = ui::NewOwned<ui::Label>(*this);
  InfoLabel->SetName("InfoLabel");
  InfoLabel->SetWordWrap(true);
  InfoLabel->SetCaption(service.Description());
  AddTopControl(*InfoLabel, {kTextLeft, 0, kTextLeft, 16});
  OperationsLabel = ui::NewOwned<ui::Label>(*this);
  OperationsLabel->SetName("OperationsLabel");
  OperationsLabel->SetFont(apiexplorer_internal::PageFont(27));
  OperationsLabel->SetCaption("Operations");
  AddTopControl(*OperationsLabel, {kTextLeft, 0, kTextLeft, 8});
  CodeFontLabel->SetFont(apiexplorer_internal::PageFont(12));
}

TQZOperationListPage::~TQZOperationListPage() {
  ListBox->Clear();  // the items go before the list that shows them
}

void TQZOperationListPage::UpdateView() {
  InfoLabel->GetFont().SetColor(Shell().GrayColor());
  ListBox->BeginUpdate();
  // Must precede FOperations.clear(), which frees the items whose pointers the box was given.
  ListBox->Clear();
  FOperations.clear();
  for (const TQZServiceTypeInfo::TOper& operation : FService->TypeInfo().Operations()) {
    auto item = std::make_unique<TOperationItem>(
        operation, TQZShellFrame::FormatDescription(operation.request->Description()));
    // A filtered-out item still belongs to the local pointer, so it is freed here.
    if (!Matches(item->Name())) continue;
    // The raw pointer stays valid after the move below, even when the vector grows, because the
    // item itself does not move.
    ListBox->AddItem(item->Name(), item.get());
    FOperations.push_back(std::move(item));
  }
  ListBox->EndUpdate();
}

void TQZOperationListPage::IdeThemeChanged(TQZIdeTheming& t) {
  apiexplorer_internal::ListPage::IdeThemeChanged(t);
  // Index 1 is the gray for a dark theme, 0 for any other.
  InfoLabel->GetFont().SetColor(TQZShellFrame::GRAY_COLORS[t.IsDarkTheme() ? 1 : 0]);
  OperationsLabel->GetFont().SetColor(t.GetSystemColor(ui::clWindowText));
}

TQZAuthState TQZOperationListPage::AuthProc(bool open) {
  // With `open` false this is a pure query; otherwise the state is read right after the navigation
  // request.
  if (open) Shell().NavigateAsync(TQZAuthOptionstPage::Make(Shell(), *FService));
  return FService->IsConfigured() ? TQZAuthState::asConfigured : TQZAuthState::asNotConfigured;
}

void TQZOperationListPage::OpenItem(rtl::Object& item) {
  // A reference cast: an object of another class raises std::bad_cast instead of yielding null.
  const auto& operation = dynamic_cast<TOperationItem&>(item).Operation();
  Shell().NavigateAsync(TQZExecutePage::Make(Shell(), *FService, operation));
}

void TQZOperationListPage::ItemTexts(rtl::Object& item, std::string& name,
                                     std::string& description) {
  auto& operation = dynamic_cast<TOperationItem&>(item);
  name = operation.Name();
  description = operation.Description();
}

}  // namespace qz
