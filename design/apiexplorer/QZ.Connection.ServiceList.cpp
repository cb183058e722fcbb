#include "design/apiexplorer/QZ.Connection.ServiceList.h"

#include <vector>

#include "design/apiexplorer/QZ.Connection.OperationList.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"

namespace qz {

QZ_DEFINE_CLASS(TQZServiceListPage, apiexplorer_internal::ListPage)

std::unique_ptr<TQZShellPage> TQZServiceListPage::Make(TQZShellFrame& shell) {
  auto frame = std::make_unique<TQZServiceListPage>(shell);
  TQZServiceListPage& self = *frame;
  auto rebuild = [&self](TQZServiceItem&) { self.UpdateList(); };
  auto page = std::make_unique<TQZShellPage>("Services", std::move(frame), rebuild, rebuild,
                                             [](bool) { return TQZAuthState::asHidden; });
  self.Start(*page);
  return page;
}

TQZServiceListPage::TQZServiceListPage(TQZShellFrame& shell)
    : apiexplorer_internal::ListPage(shell) {
  SetName("ServiceListPage");
  HeaderLabel->SetCaption("Services");
  CodeFontLabel->SetFont(apiexplorer_internal::PageFont(13, "Courier New"));
}

TQZServiceListPage::~TQZServiceListPage() = default;

void TQZServiceListPage::UpdateList() {
  std::vector<TQZServiceItem*> user, general;
  for (int i = 0; i < Shell().ServiceCount(); ++i) {
    TQZServiceItem* service = Shell().Services(i);
    if (!Matches(service->Name())) continue;
    (service->IsUserComp() ? user : general).push_back(service);
  }
  ListBox->BeginUpdate();
  ListBox->Clear();
  for (auto [category, services] : {std::pair{&FUserCat, &user}, std::pair{&FGeneralCat, &general}}) {
    if (services->empty()) continue;
    ListBox->AddItem(category->Name(), category);
    for (TQZServiceItem* service : *services) ListBox->AddItem(service->Name(), service);
  }
  ListBox->EndUpdate();
}

void TQZServiceListPage::OpenItem(rtl::Object& item) {
  if (auto* service = dynamic_cast<TQZServiceItem*>(&item)) {
    Shell().NavigateAsync(TQZOperationListPage::Make(Shell(), *service));
  }
}

void TQZServiceListPage::ItemTexts(rtl::Object& item, std::string& name,
                                   std::string& description) {
  auto& service = dynamic_cast<TQZServiceItem&>(item);
  name = service.Name();
  description = service.Description();
}

}  // namespace qz
