// Unit QZ.Connection.ShortcutsInfo: the dialog that lists the keys of the explorer's data editor,
// one line each: the key in the link colour, then what it does.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/qz_export.h"
#include "platform/ui/form.h"
#include "platform/ui/list_box.h"
#include "platform/ui/standard_controls.h"

namespace qz {

class TQZIdeTheming;

class QZ_EXPORT TQZShortcutsInfoDialog : public ui::Form {
  QZ_UI_CLASS(TQZShortcutsInfoDialog)
  // The dialog with its lines, themed; shown with ShowModal by its creator, who frees it.
  explicit TQZShortcutsInfoDialog(ui::Component* owner);
  ~TQZShortcutsInfoDialog() override;

  // A list line split at its first "|", both parts trimmed: key and description.
  static std::pair<std::string, std::string> SplitLine(std::string_view line);

  void IdeThemeChanged(TQZIdeTheming& t);

  // The dialog's controls, owned by it.
  ui::Panel* MainPanel;
  ui::Label* HeaderLabel;
  ui::ListBox* ListBox;
  ui::Label* ShortcutFontLabel;
  ui::Panel* BottomPanel;
  ui::Button* CloseButton;

 private:
  void ListBoxDrawItem(int index, const ui::Rect& rect);

  TQZIdeTheming* FTheming = nullptr;  // owned by the dialog's theming
};

}  // namespace qz
