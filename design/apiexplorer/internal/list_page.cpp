/*
 * Gives a page its heading, a search box and an owner-drawn list with category rows between the
 * items. UpdateList fills the list, ItemTexts supplies a row's name and description, and OpenItem
 * acts on a chosen row. Construction only builds the controls; Start then attaches the page and
 * the theming and fills the list for the first time. Each search edit leads back to UpdateList,
 * while Enter and double click both end in OpenItemAt.
 */
#include "design/apiexplorer/internal/list_page.h"

#include <algorithm>

#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/utf16.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"

namespace qz::apiexplorer_internal {

QZ_DEFINE_CLASS(Category, rtl::Object)
QZ_DEFINE_CLASS(ListPage, ui::Frame)

ListPage::ListPage(TQZShellFrame& shell) : ui::Frame(nullptr), FShell(&shell) {
  SetFont(PageFont(12));
  SetParentColor(false);
  SetColor(ui::clWindow);
  SetBounds(0, 0, 800, 500);

  HeaderLabel = ui::NewOwned<ui::Label>(*this);
  HeaderLabel->SetName("HeaderLabel");
  HeaderLabel->SetFont(PageFont(27));
  AddTopControl(*HeaderLabel, {kTextLeft, 16, kTextLeft, 16});

  SearchEdit = ui::NewOwned<ui::Edit>(*this);
  SearchEdit->SetName("SearchEdit");
  SearchEdit->SetParent(this);
  PlaceSearchEdit();
  SearchEdit->SetTextHint("Search");
  SearchEdit->OnChange = [this](ui::Object*) { SearchEditChange(); };
  SearchEdit->OnKeyDown = [this](ui::Object*, std::uint16_t& key, ui::ShiftState shift) {
    SearchEditKeyDown(key, shift);
  };

  ListBox = ui::NewOwned<ui::ListBox>(*this);
  ListBox->SetName("ListBox");
  ListBox->SetParent(this);
  ListBox->SetAlign(ui::Align::alClient);
  ListBox->SetListStyle(ui::ListBoxStyle::lbOwnerDrawFixed);
  ListBox->SetItemHeight(kItemHeight);
  ListBox->SetTabStop(true);
  ListBox->OnDrawItem = [this](ui::Control*, int index, const ui::Rect& rect,
                               ui::OwnerDrawState state) { ListBoxDrawItem(index, rect, state); };
  ListBox->OnKeyDown = [this](ui::Object*, std::uint16_t& key, ui::ShiftState shift) {
    ListBoxKeyDown(key, shift);
  };
  ListBox->OnKeyPress = [this](ui::Object*, char16_t& key) { ListBoxKeyPress(key); };
  ListBox->OnDblClick = [this](ui::Object*) { OpenSelected(); };
  ListBox->OnMouseMove = [this](ui::Object*, ui::ShiftState, int x, int y) {
    ListBoxMouseMove(x, y);
  };

  // Two hidden labels hold fonts for drawing: CodeFontLabel for item names, also when they are
  // measured, and CategoryFontLabel for category rows.
  CodeFontLabel = ui::NewOwned<ui::Label>(*this);
  CodeFontLabel->SetName("CodeFontLabel");
  CodeFontLabel->SetVisible(false);
  CodeFontLabel->SetParent(this);
  CategoryFontLabel = ui::NewOwned<ui::Label>(*this);
  CategoryFontLabel->SetName("CategoryFontLabel");
  CategoryFontLabel->SetVisible(false);
  CategoryFontLabel->SetParent(this);
  CategoryFontLabel->SetFont(PageFont(16));

  // The search box has no alignment, so its place is worked out again at each new width. The list
  // repaints because descriptions wrap to the row's width.
  OnResize = [this](ui::Object*) {
    PlaceSearchEdit();
    ListBox->Invalidate();
  };
}

ListPage::~ListPage() = default;

// Each call sets a Top 100 higher than the call before, and does so before alTop is set, so the
// controls stack in the order they were added.
void ListPage::AddTopControl(ui::Control& control, const ui::Margins& margins) {
  control.SetParent(this);
  control.SetTop(FTopCount++ * 100);  // keeps the order of the top row
  control.SetAlign(ui::Align::alTop);
  control.SetAlignWithMargins(true);
  control.SetMargins(margins);
}

// Keeps the search box at the right edge and gives it the room the heading leaves, held between 80
// and 157. Room of 120 gives a width of 120, room of 300 gives 157 and room of 30 still gives 80.
// The result depends on the caption and its font, so it must run again when either changes.
void ListPage::PlaceSearchEdit() {
  constexpr int kWidest = 157;
  constexpr int kNarrowest = 80;
  constexpr int kGap = 12;
  ui::Canvas& measure = ui::Screen::MeasureCanvas();
  measure.SetFont(HeaderLabel->GetFont());
  const int heading_end = kTextLeft + measure.TextWidth(HeaderLabel->Caption()) + kGap;
  const int right = Width() - kTextLeft;
  const int width = std::clamp(right - heading_end, kNarrowest, kWidest);
  SearchEdit->SetBounds(right - width, 20, width, 25);
}

// ListBoxDrawItem dereferences FTheming, so the theming is attached before UpdateList supplies
// rows to draw.
void ListPage::Start(TQZShellPage& page) {
  PlaceSearchEdit();  // the derived page has named its heading
  FPage = &page;
  FTheming = TQZIdeTheming::ThemeComponent(*this, [this](TQZIdeTheming& t) { IdeThemeChanged(t); });
  UpdateList();
}

// An empty search box lets each name through; otherwise the search text may be found anywhere in
// the name.
bool ListPage::Matches(const std::string& name) const {
  const std::string& text = SearchEdit->Text();
  return text.empty() || rtl::FindText(name, text) != std::string_view::npos;
}

void ListPage::IdeThemeChanged(TQZIdeTheming& t) {
  SetColor(t.GetSystemColor(ui::clWindow));
  ListBox->SetColor(t.GetSystemColor(ui::clWindow));
  HeaderLabel->GetFont().SetColor(t.GetSystemColor(ui::clWindowText));
  ListBox->Invalidate();
}

void ListPage::ListBoxDrawItem(int index, const ui::Rect& rect, ui::OwnerDrawState state) {
  ui::Canvas& canvas = *ListBox->GetCanvas();
  rtl::Object* item = ListBox->ItemObject(index);
  TQZIdeTheming& t = *FTheming;
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  // A category row is drawn the same whether selected or not, as it cannot be opened.
  if (auto* category = dynamic_cast<Category*>(item)) {
    canvas.GetBrush().color = ListBox->GetColor();
    canvas.FillRect(rect);
    canvas.SetFont(CategoryFontLabel->GetFont());
    canvas.GetFont().SetColor(t.GetSystemColor(ui::clWindowText));
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    canvas.TextOut(rect.left + kTextLeft, rect.top + 4, category->Name());
    return;
  }
  if (item == nullptr) return;
  const bool selected = (state & ui::odSelected) != 0;
  canvas.GetBrush().color = selected ? t.GetSystemColor(ui::clHighlight) : ListBox->GetColor();
  canvas.FillRect(rect);
  std::string name, description;
  ItemTexts(*item, name, description);
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  // The font is set before its colour, as SetFont would overwrite a colour set earlier.
  canvas.SetFont(CodeFontLabel->GetFont());
  canvas.GetFont().SetColor(t.GetSystemColor(selected ? ui::clHighlightText : ui::clWindowText));
  ui::Rect name_rect = NameRect(rect);
  canvas.DrawText(name, name_rect, ui::tfSingleLine | ui::tfEndEllipsis | ui::tfNoPrefix);
  canvas.SetFont(ListBox->GetFont());
  // The grey of a description is picked by theme, index 1 for dark; on a selected row the
  // highlight's own text colour replaces it.
  canvas.GetFont().SetColor(selected ? t.GetSystemColor(ui::clHighlightText)
                                     : TQZShellFrame::GRAY_COLORS[t.IsDarkTheme() ? 1 : 0]);
  ui::Rect text{rect.left + kDescriptionLeft, rect.top + 4, rect.right - 24, rect.bottom - 4};
  canvas.DrawText(description, text, ui::tfWordBreak | ui::tfEndEllipsis | ui::tfNoPrefix);
}

// Drawing and NameIsCut share this rectangle, so the hint appears for the names that the drawing
// shortens. Its width comes from the column constants alone and does not change with the row's
// width.
ui::Rect ListPage::NameRect(const ui::Rect& item) const {
  return {item.left + kTextLeft, item.top + 4, item.left + kDescriptionLeft - kNameGap,
          item.bottom - 4};
}

bool ListPage::NameIsCut(const std::string& name) const {
  ui::Canvas& measure = ui::Screen::MeasureCanvas();
  // The measuring canvas is shared, so the font is set before each measurement.
  measure.SetFont(CodeFontLabel->GetFont());
  return measure.TextWidth(name) > NameRect(ListBox->ClientRect()).Width();
}

// Shows the full name as a hint where the column cuts it. Over a category, empty space or a name
// that fits, the hint becomes empty.
void ListPage::ListBoxMouseMove(int x, int y) {
  const int index = ListBox->ItemAtPos({x, y});
  rtl::Object* item = index < 0 ? nullptr : ListBox->ItemObject(index);
  std::string hint;
  if (item != nullptr && dynamic_cast<Category*>(item) == nullptr) {
    std::string name, description;
    ItemTexts(*item, name, description);
    if (NameIsCut(name)) hint = name;
  }
  // Moving within one row leaves the hint alone, as its text is the same.
  if (hint != ListBox->Hint()) ListBox->SetHint(hint);
}

void ListPage::OpenSelected() { OpenItemAt(ListBox->ItemIndex()); }

void ListPage::OpenItemAt(int index) {
  // An index of -1, as when nothing is selected, ends here; category rows are turned away below.
  if (index < 0 || index >= ListBox->Count()) return;
  rtl::Object* item = ListBox->ItemObject(index);
  if (item == nullptr || dynamic_cast<Category*>(item) != nullptr) return;
  OpenItem(*item);
}

// Serves Escape in both the search box and the list. The list is refreshed by a direct call,
// whether or not SetText raises OnChange, and then takes the focus.
void ListPage::CancelSearch() {
  SearchEdit->SetText("");
  SearchEditChange();
  if (ListBox->CanFocus()) ListBox->SetFocus();
}

void ListPage::SetFocus() {
  if (ListBox->CanFocus())
    ListBox->SetFocus();
  else
    ui::Frame::SetFocus();
}

void ListPage::ListBoxKeyDown(std::uint16_t& key, ui::ShiftState) {
  if (key == ui::vkReturn) {
    // A zeroed key counts as handled, so the control does not process it further.
    key = 0;
    // The item the list marks as current: the first while none is selected.
    OpenItemAt(ListBox->CurrentIndex());
  } else if (key == ui::vkEscape) {
    key = 0;
    CancelSearch();
  }
}

void ListPage::ListBoxKeyPress(char16_t& key) {
  // Space and the control characters, Enter and Escape among them, do not start a search and stay
  // with the list.
  if (key <= u' ') return;
  // Typing starts a search: the character replaces the selected search text.
  if (SearchEdit->CanFocus()) SearchEdit->SetFocus();
  SearchEdit->SelectAll();
  // The key is one UTF-16 unit, while the edit box takes UTF-8. With "abc" in the box, typing x
  // leaves "x".
  const std::string text = rtl::Utf16ToUtf8(std::u16string(1, key));
  key = 0;
  SearchEdit->SetText(text);
  SearchEditChange();
}

void ListPage::SearchEditKeyDown(std::uint16_t& key, ui::ShiftState) {
  if (key == ui::vkEscape) {
    key = 0;
    CancelSearch();
  }
}

void ListPage::SearchEditChange() { UpdateList(); }

}  // namespace qz::apiexplorer_internal
