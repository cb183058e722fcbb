// Unit QZ.Connection.ServiceList: the explorer's first page, the list of explorable services.
// The developer's own components come first, under "Recent User Components", then the registered
// service classes under "QZ RelaySuite Service Classes"; choosing one opens its operation list.
#pragma once

#include <memory>

#include "design/apiexplorer/internal/list_page.h"
#include "platform/qz_export.h"

namespace qz {

class TQZServiceItem;
class TQZShellFrame;
class TQZShellPage;

class QZ_EXPORT TQZServiceListPage : public apiexplorer_internal::ListPage {
  QZ_CLASS(TQZServiceListPage)
  using TCategory = apiexplorer_internal::Category;

  // The page (caption "Services") holding a new service list of `shell`'s services. When
  // anything fails the frame is freed and the error passes on.
  static std::unique_ptr<TQZShellPage> Make(TQZShellFrame& shell);

  explicit TQZServiceListPage(TQZShellFrame& shell);
  ~TQZServiceListPage() override;

  // Lists the services whose name matches the search text, user components first.
  void UpdateList() override;

  TCategory FUserCat{"Recent User Components"};
  TCategory FGeneralCat{"QZ RelaySuite Service Classes"};

 protected:
  void OpenItem(rtl::Object& item) override;
  void ItemTexts(rtl::Object& item, std::string& name, std::string& description) override;
};

}  // namespace qz
