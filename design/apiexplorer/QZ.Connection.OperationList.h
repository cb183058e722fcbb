// Unit QZ.Connection.OperationList: the operations of one service, under the service's name and
// description; choosing one opens the execute page. The page frees itself when a service is
// removed from the explorer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/datatypes/service_type_info.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/internal/list_page.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TQZOperationListPage : public apiexplorer_internal::ListPage {
  QZ_CLASS(TQZOperationListPage)
  using TCategory = apiexplorer_internal::Category;

  // One operation of the service: its entry in the service's type information, its name and the
  // description of its request type.
  class QZ_EXPORT TOperationItem : public rtl::Object {
    QZ_CLASS(TOperationItem)
    TOperationItem(const TQZServiceTypeInfo::TOper& operation, std::string description)
        : FOperation(operation), FName(operation.name), FDescription(std::move(description)) {}
    const TQZServiceTypeInfo::TOper& Operation() const { return FOperation; }
    const std::string& Name() const { return FName; }
    const std::string& Description() const { return FDescription; }

   private:
    const TQZServiceTypeInfo::TOper& FOperation;
    std::string FName;
    std::string FDescription;
  };

  // The page (caption: the service's name) holding the operation list of `service`. When
  // anything fails the frame is freed and the error passes on.
  static std::unique_ptr<TQZShellPage> Make(TQZShellFrame& shell, TQZServiceItem& service);

  TQZOperationListPage(TQZShellFrame& shell, TQZServiceItem& service);
  ~TQZOperationListPage() override;

  TQZServiceItem& Service() const { return *FService; }
  // The listed operations, in the order of the service's descriptor.
  const std::vector<std::unique_ptr<TOperationItem>>& Operations() const { return FOperations; }
  // Lists the operations whose name matches the search text.
  void UpdateView();
  void IdeThemeChanged(TQZIdeTheming& t) override;

  ui::Label* InfoLabel;
  ui::Label* OperationsLabel;
  TCategory FOpsCat;

 protected:
  void UpdateList() override { UpdateView(); }
  void OpenItem(rtl::Object& item) override;
  void ItemTexts(rtl::Object& item, std::string& name, std::string& description) override;

 private:
  // What the status corner shows; with `open` the service options page opens.
  TQZAuthState AuthProc(bool open);

  TQZServiceItem* FService;
  std::vector<std::unique_ptr<TOperationItem>> FOperations;
};

}  // namespace qz
