// A rich edit that detects links in its text, reports a clicked link and otherwise opens it.
#pragma once

#include <functional>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/rich_edit.h"

namespace qz {

using TLinkClickedEvent =
    std::function<void(ui::Object* sender, const std::string& link, bool& handled)>;

class QZ_EXPORT TQVRichEdit : public ui::RichEdit {
  QZ_UI_CLASS(TQVRichEdit)
  explicit TQVRichEdit(ui::Component* owner);

  bool ShowLinks() const { return FShowLinks; }
  void SetShowLinks(bool value);
  TLinkClickedEvent OnLinkClicked;

  void ScrollToLine(int line);
  void ScrollToTop() { ScrollToLine(0); }
  void ScrollToEnd();
  // Fires OnLinkClicked; unless handled, opens the link (http, https and mailto only).
  virtual void DoLinkClicked(const std::string& link);

 protected:
  void Loaded() override;
  void CreateWnd() override;

 private:
  bool FShowLinks = true;
};

}  // namespace qz
