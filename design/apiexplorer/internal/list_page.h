// What the service list and the operation list pages share: a header, a search box, and an
// owner-drawn list of items under category headings. Typing in the list starts a search, Enter or
// a double click opens the selected item, Escape cancels the search. Derived pages fill the list
// and say what opening an item does.
#pragma once

#include <string>

#include "design/apiexplorer/internal/page_controls.h"
#include "platform/qz_export.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_box.h"
#include "platform/ui/standard_controls.h"

namespace qz {
class TQZIdeTheming;
class TQZShellFrame;
class TQZShellPage;
}  // namespace qz

namespace qz::apiexplorer_internal {

// A list item drawn as a heading.
class QZ_EXPORT Category : public rtl::Object {
  QZ_CLASS(Category)
  explicit Category(std::string name) : FName(std::move(name)) {}
  const std::string& Name() const { return FName; }

 private:
  std::string FName;
};

class QZ_EXPORT ListPage : public ui::Frame {
  QZ_CLASS(ListPage)
  // The margin left of item names and headings, and where descriptions start.
  static constexpr int kTextLeft = 32;
  static constexpr int kDescriptionLeft = 300;
  static constexpr int kItemHeight = 42;
  // The least room between an item's name and its description; a longer name ends in an
  // ellipsis there and shows whole in the list's hint while the mouse is on its row.
  static constexpr int kNameGap = 12;

  explicit ListPage(TQZShellFrame& shell);
  ~ListPage() override;

  TQZShellFrame& Shell() const { return *FShell; }
  // The page that holds this frame (set by the derived page's Make).
  TQZShellPage* Page() const { return FPage; }
  TQZIdeTheming* Theming() const { return FTheming; }

  // The search text matches `name` (empty text matches all; letter case does not count).
  bool Matches(const std::string& name) const;
  // Opens the selected item (nothing for a heading or no selection); Enter opens the list's
  // current item, the first while none is selected.
  void OpenSelected();
  // Clears the search and puts the focus into the list.
  void CancelSearch();
  // A page that takes the focus gives it to its list: keys move through it and typing searches.
  void SetFocus() override;

  void ListBoxDrawItem(int index, const ui::Rect& rect, ui::OwnerDrawState state);
  void ListBoxMouseMove(int x, int y);
  void ListBoxKeyDown(std::uint16_t& key, ui::ShiftState shift);
  void ListBoxKeyPress(char16_t& key);
  void SearchEditKeyDown(std::uint16_t& key, ui::ShiftState shift);
  void SearchEditChange();
  virtual void IdeThemeChanged(TQZIdeTheming& t);

  ui::Label* HeaderLabel;
  ui::Edit* SearchEdit;
  ui::ListBox* ListBox;
  ui::Label* CodeFontLabel;      // hidden: the font of item names
  ui::Label* CategoryFontLabel;  // hidden: the font of headings

 protected:
  // Themes the frame, fills the list and hands the page over; the derived Make calls it last.
  void Start(TQZShellPage& page);
  // Rebuilds the list from the search text.
  virtual void UpdateList() = 0;
  // Opens a list item that is no heading.
  virtual void OpenItem(rtl::Object& item) = 0;
  // The name and the description drawn for a list item that is no heading.
  virtual void ItemTexts(rtl::Object& item, std::string& name, std::string& description) = 0;
  // Puts a control at the top, below the ones already there.
  void AddTopControl(ui::Control& control, const ui::Margins& margins);

 private:
  // Opens the item at `index` (nothing for a heading or no item).
  void OpenItemAt(int index);
  // Where the name of the item drawn in `item` goes.
  ui::Rect NameRect(const ui::Rect& item) const;
  bool NameIsCut(const std::string& name) const;
  // The search box at the right of the heading's line, narrowed on a narrow page (a docked
  // explorer) so that it keeps clear of the heading's text.
  void PlaceSearchEdit();

  TQZShellFrame* FShell;
  TQZShellPage* FPage = nullptr;
  TQZIdeTheming* FTheming = nullptr;
  int FTopCount = 0;
};

}  // namespace qz::apiexplorer_internal
